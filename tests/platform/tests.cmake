# tests of src/platform
quillendar_test(test_platform platform/test_platform.cpp)
