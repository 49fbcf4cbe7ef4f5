# What the end-to-end test (tests/e2e/run) needs beside the program: a window
# to drag text from.
add_executable(e2e_text_source e2e/text_source.cpp)
target_link_libraries(e2e_text_source PRIVATE Qt6::Widgets)
