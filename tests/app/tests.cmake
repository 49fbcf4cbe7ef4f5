# tests of src/app
quillendar_test(test_app app/test_app.cpp)
