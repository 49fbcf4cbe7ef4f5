# tests of src/destination
quillendar_test(test_destination destination/test_destination.cpp)
