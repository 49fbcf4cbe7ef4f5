# tests of src/platform, one program per unit, each linking the layer of its
# unit and nothing above it: the system layer's without Qt Gui or Widgets
quillendar_test(test_numbers platform/test_numbers.cpp LINKS quillendar_system)
quillendar_test(test_directories platform/test_directories.cpp LINKS quillendar_system)
quillendar_test(test_program_arguments platform/test_program_arguments.cpp LINKS quillendar_system)
quillendar_test(test_controls platform/test_controls.cpp LINKS quillendar_widgets)
quillendar_test(test_text_box platform/test_text_box.cpp LINKS quillendar_widgets)
quillendar_test(test_sorted_list platform/test_sorted_list.cpp LINKS quillendar_widgets)
quillendar_test(test_progress platform/test_progress.cpp LINKS quillendar_widgets)
quillendar_test(test_message_box platform/test_message_box.cpp LINKS quillendar_widgets)
quillendar_test(test_setup platform/test_setup.cpp LINKS quillendar_widgets)
# the directory list and the drive list
quillendar_test(test_lists platform/test_lists.cpp LINKS quillendar_widgets)
# The folder dialog of Linux and macOS is Qt's own; Windows shows the Shell's
# and has no Qt dialog to look at.
if(NOT WIN32)
  quillendar_test(test_folder_dialog platform/test_folder_dialog.cpp LINKS quillendar_widgets)
endif()
