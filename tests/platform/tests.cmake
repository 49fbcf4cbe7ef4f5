# tests of src/platform: the platform layer stands alone, so they link
# nothing above it
quillendar_test(test_platform platform/test_platform.cpp LINKS quillendar_platform)
