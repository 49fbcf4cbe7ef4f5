# Real file-system faults: the program runs in a mount namespace of its own,
# with a full and a read-only volume (see run_in_namespace.sh).
add_executable(test_faults faults/test_faults.cpp)
target_link_libraries(test_faults PRIVATE quillendar_window Qt6::Test)
target_include_directories(test_faults PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_test(NAME test_faults
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/run_in_namespace.sh $<TARGET_FILE:test_faults>)
# The program returns 77 when some cases could not run on this machine.
set_tests_properties(test_faults PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                     SKIP_RETURN_CODE 77)
