# tests of src/creation: the logic alone, without a window or widgets
quillendar_test(test_creation creation/test_creation.cpp LINKS quillendar_logic)
# folders from a list: the line rules, list files and the list dialog
quillendar_test(test_folder_list creation/test_folder_list.cpp)
