# The layers keep their direction: a file that includes a header of a layer
# above its own must fail to compile, for want of that header alone. Each
# check builds one such file against its layer's library, on demand, one
# check at a time since they share the build tree.
function(quillendar_upward_include_check name layer header)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL layers/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${layer})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
  string(REPLACE "." "\\." pattern ${header})
  # GCC and clang say it in their own words.
  set_tests_properties(${name} PROPERTIES
                       PASS_REGULAR_EXPRESSION "${pattern}: No such file|'${pattern}' file not found"
                       LABELS layers RESOURCE_LOCK build_tree)
endfunction()

quillendar_upward_include_check(platform_includes_app quillendar_platform app/main_window.h)
quillendar_upward_include_check(platform_includes_creation quillendar_platform creation/creation_plan.h)
quillendar_upward_include_check(logic_includes_app quillendar_logic app/main_window.h)
