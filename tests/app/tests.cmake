# tests of src/app
quillendar_test(test_app app/test_app.cpp)
# the create command, quick create, the preview and the history's handlers
quillendar_test(test_creation_handlers app/test_creation_handlers.cpp)
# What only POSIX systems have: links, FIFOs and devices in the start
# folder, names that are no UTF-8, a current folder removed meanwhile.
if(NOT WIN32)
  quillendar_test(test_app_posix app/test_app_posix.cpp)
endif()
# The command line once more where permission bits count for root too, so
# that an unreadable folder is refused here as well (a Linux capability).
if(NOT WIN32)
  add_test(NAME test_app_command_line_without_dac_override
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/without_dac_override.sh $<TARGET_FILE:test_app> commandLine)
  set_tests_properties(test_app_command_line_without_dac_override PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endif()
