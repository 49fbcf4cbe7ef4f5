# tests of src/creation
quillendar_test(test_creation creation/test_creation.cpp)
# folders from a list: the line rules, list files and the list dialog
quillendar_test(test_folder_list creation/test_folder_list.cpp)
