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

# A file system of the tests' own that can be told to stop answering, as a
# server gone away (stalling_fs.c), and the cases that need it; they run in
# a mount namespace of their own, so that no other program meets the mount.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(FUSE3 QUIET IMPORTED_TARGET fuse3)
endif()
add_executable(test_stalled faults/test_stalled.cpp)
target_link_libraries(test_stalled PRIVATE quillendar_window Qt6::Test)
target_include_directories(test_stalled PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(FUSE3_FOUND)
  enable_language(C)
  add_executable(stalling_fs faults/stalling_fs.c)
  target_link_libraries(stalling_fs PRIVATE PkgConfig::FUSE3)
  target_compile_options(stalling_fs PRIVATE -Wall -Wextra -Wpedantic)
  target_compile_definitions(test_stalled PRIVATE QUILLENDAR_STALLING_FS="$<TARGET_FILE:stalling_fs>")
else()
  message(STATUS "libfuse3 not found (Debian: libfuse3-dev): the cases of a file system that does not "
                 "answer will be skipped")
endif()
add_test(NAME test_stalled
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/run_in_namespace.sh $<TARGET_FILE:test_stalled>)
set_tests_properties(test_stalled PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                     SKIP_RETURN_CODE 77)

# The drive list and the directory list against the same file system.
add_executable(test_stalled_folders faults/test_stalled_folders.cpp)
target_link_libraries(test_stalled_folders PRIVATE quillendar_window Qt6::Test)
target_include_directories(test_stalled_folders PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(FUSE3_FOUND)
  target_compile_definitions(test_stalled_folders PRIVATE QUILLENDAR_STALLING_FS="$<TARGET_FILE:stalling_fs>")
endif()
add_test(NAME test_stalled_folders
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/run_in_namespace.sh $<TARGET_FILE:test_stalled_folders>)
set_tests_properties(test_stalled_folders PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                     SKIP_RETURN_CODE 77)

# The list dialog and the window's other looks at the disk against the same
# file system.
add_executable(test_stalled_list faults/test_stalled_list.cpp)
target_link_libraries(test_stalled_list PRIVATE quillendar_window Qt6::Test)
target_include_directories(test_stalled_list PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(FUSE3_FOUND)
  target_compile_definitions(test_stalled_list PRIVATE QUILLENDAR_STALLING_FS="$<TARGET_FILE:stalling_fs>")
endif()
add_test(NAME test_stalled_list
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/run_in_namespace.sh $<TARGET_FILE:test_stalled_list>)
set_tests_properties(test_stalled_list PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                     SKIP_RETURN_CODE 77)
