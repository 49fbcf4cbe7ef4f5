# clang-format with the repository's .clang-format over every C++ file git
# tracks in it, in place. The format target runs it on this repository:
#   cmake -DREPOSITORY=DIR -DCLANG_FORMAT=PROGRAM -P cmake/format.cmake
# Fails when git lists no file or clang-format fails, so that formatting
# nothing never passes for formatting everything.
cmake_policy(VERSION 3.25)

foreach(variable REPOSITORY CLANG_FORMAT)
  if(NOT ${variable})
    message(FATAL_ERROR "format.cmake needs -D${variable}=...")
  endif()
endforeach()

# One name a line, as written (git quotes only names with a line break or a
# quote in them, which the project has none of).
execute_process(
  COMMAND git -c core.quotePath=false ls-files -- *.cpp *.h
  WORKING_DIRECTORY ${REPOSITORY}
  OUTPUT_VARIABLE listed
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${REPOSITORY}")
endif()
string(REPLACE ";" "\\;" listed "${listed}")
string(REPLACE "\n" ";" files "${listed}")
list(REMOVE_ITEM files "")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "git lists no C++ file in ${REPOSITORY}")
endif()

execute_process(
  COMMAND ${CLANG_FORMAT} -i -- ${files}
  WORKING_DIRECTORY ${REPOSITORY}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang-format failed")
endif()
message(STATUS "Formatted ${count} files")
