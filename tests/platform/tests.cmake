# tests of src/platform: the platform layer stands alone, so they link
# nothing above it
quillendar_test(test_platform platform/test_platform.cpp LINKS quillendar_widgets)
quillendar_test(test_lists platform/test_lists.cpp LINKS quillendar_widgets)
# The folder dialog of Linux and macOS is Qt's own; Windows shows the Shell's
# and has no Qt dialog to look at.
if(NOT WIN32)
  quillendar_test(test_folder_dialog platform/test_folder_dialog.cpp LINKS quillendar_widgets)
endif()
