# What the end-to-end test (tests/e2e/run) needs beside the program: a window
# to drag text from, and a stand-in for a file manager that drags paths onto
# the window (xdotool cannot drag between programs by itself).
add_executable(e2e_text_source e2e/text_source.cpp)
target_link_libraries(e2e_text_source PRIVATE Qt6::Widgets)
add_executable(e2e_drag_source e2e/drag_source.cpp)
target_link_libraries(e2e_drag_source PRIVATE Qt6::Widgets)
