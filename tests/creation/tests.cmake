# tests of src/creation
quillendar_test(test_creation creation/test_creation.cpp)
