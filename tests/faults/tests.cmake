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
if(FUSE3_FOUND)
  enable_language(C)
  add_executable(stalling_fs faults/stalling_fs.c)
  target_link_libraries(stalling_fs PRIVATE PkgConfig::FUSE3)
  target_compile_options(stalling_fs PRIVATE -Wall -Wextra -Wpedantic)
else()
  message(STATUS "libfuse3 not found (Debian: libfuse3-dev): the cases of a file system that does not "
                 "answer will be skipped")
endif()
# quillendar_add_stalled_test(NAME): the cases of faults/NAME.cpp, which
# mount that file system where it was built.
function(quillendar_add_stalled_test name)
  add_executable(${name} faults/${name}.cpp)
  target_link_libraries(${name} PRIVATE quillendar_window Qt6::Test)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(FUSE3_FOUND)
    target_compile_definitions(${name} PRIVATE QUILLENDAR_STALLING_FS="$<TARGET_FILE:stalling_fs>")
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/run_in_namespace.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                       SKIP_RETURN_CODE 77)
endfunction()
# The door to the disk, making and undo.
quillendar_add_stalled_test(test_stalled)
# The drive list and the directory list.
quillendar_add_stalled_test(test_stalled_folders)
# The list dialog and the window's other looks at the disk.
quillendar_add_stalled_test(test_stalled_list)
