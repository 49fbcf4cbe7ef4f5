# tests of the window as a person meets it: accessible names, and the layout
# at the normal scale and at a fractional one, as on a high-density screen
quillendar_test(test_ui ui/test_ui.cpp)
add_test(NAME test_ui_scaled COMMAND test_ui)
set_tests_properties(test_ui_scaled PROPERTIES ENVIRONMENT
                     "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_SCALE_FACTOR=1.5")
