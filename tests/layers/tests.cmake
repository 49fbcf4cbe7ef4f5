# The layers keep their direction: a file that includes a header of a layer
# above its own, or a part of Qt its layer does not link, must fail to
# compile, for want of that header alone. Each check builds one such file
# against its layer's library, on demand, one check at a time since they
# share the build tree.
function(quillendar_forbidden_include_check name layer header)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/layers/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Must not compile: ${layer} cannot see ${header}.\n#include <${header}>\n")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${name} PRIVATE ${layer})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
  string(REPLACE "." "\\." pattern ${header})
  # GCC and clang say it in their own words.
  set_tests_properties(${name} PROPERTIES
                       PASS_REGULAR_EXPRESSION "${pattern}: No such file|'${pattern}' file not found"
                       LABELS layers RESOURCE_LOCK build_tree)
endfunction()

# Each layer sees nothing above it.
quillendar_forbidden_include_check(system_includes_widgets quillendar_system platform/controls/text_box.h)
quillendar_forbidden_include_check(system_includes_logic quillendar_system creation/creation_plan.h)
quillendar_forbidden_include_check(system_includes_window quillendar_system app/main_window.h)
quillendar_forbidden_include_check(widgets_includes_logic quillendar_widgets creation/creation_plan.h)
quillendar_forbidden_include_check(widgets_includes_window quillendar_widgets app/main_window.h)
quillendar_forbidden_include_check(logic_includes_widgets quillendar_logic platform/controls/text_box.h)
quillendar_forbidden_include_check(logic_includes_window quillendar_logic app/main_window.h)
# The system layer and the logic run on Qt Core alone.
quillendar_forbidden_include_check(system_includes_qt_gui quillendar_system QGuiApplication)
quillendar_forbidden_include_check(system_includes_qt_widgets quillendar_system QWidget)
quillendar_forbidden_include_check(logic_includes_qt_gui quillendar_logic QGuiApplication)
quillendar_forbidden_include_check(logic_includes_qt_widgets quillendar_logic QWidget)

# What the folders of the system layer and the logic include of Qt is Qt
# Core's alone, and a program of each links no Qt Gui or Widgets library.
foreach(dir ${Qt6Core_INCLUDE_DIRS})
  if(dir MATCHES "/QtCore$")
    set(QUILLENDAR_QTCORE_HEADERS ${dir})
  endif()
endforeach()
add_test(NAME system_and_logic_include_qt_core_alone
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/layers/core_only.sh includes ${QUILLENDAR_QTCORE_HEADERS}
                 ${PROJECT_SOURCE_DIR}/src/platform/base ${PROJECT_SOURCE_DIR}/src/platform/system
                 ${PROJECT_SOURCE_DIR}/src/creation ${PROJECT_SOURCE_DIR}/src/destination)
set_tests_properties(system_and_logic_include_qt_core_alone PROPERTIES LABELS layers)
if(NOT WIN32 AND NOT APPLE)
  foreach(program test_numbers test_directories test_creation)
    add_test(NAME ${program}_links_qt_core_alone
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/layers/core_only.sh links $<TARGET_FILE:${program}>)
    set_tests_properties(${program}_links_qt_core_alone PROPERTIES LABELS layers)
  endforeach()
endif()
