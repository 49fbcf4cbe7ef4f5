# Sets the forms in which the files name QUILLENDAR_PROGRAM,
# QUILLENDAR_LAUNCHER and QUILLENDAR_SHARE: QUILLENDAR_PROGRAM_SH and
# QUILLENDAR_LAUNCHER_SH for sh, QUILLENDAR_LAUNCHER_EXEC for Exec= of
# desktop files, QUILLENDAR_LAUNCHER_UCA for Thunar's custom action, and
# QUILLENDAR_LAUNCHER_MAN and QUILLENDAR_SHARE_MAN for the manual pages.
# A prefix is a name like any other: it may hold blanks, quotes, "$" or ";".
# Each file gets the paths quoted by its own rules, so that no prefix can
# change what a file runs. A control character would have to be escaped
# differently by every reader, and no one names a folder so.
set(controls "")
foreach(code RANGE 1 31)
  string(ASCII ${code} control)
  string(APPEND controls "${control}")
endforeach()
if("${QUILLENDAR_PROGRAM}${QUILLENDAR_LAUNCHER}${QUILLENDAR_SHARE}" MATCHES "[${controls}]")
  message(FATAL_ERROR "The installation prefix holds a control character: ${CMAKE_INSTALL_PREFIX}")
endif()

# For sh: in single quotes, where only ' itself needs a way out.
foreach(path QUILLENDAR_PROGRAM QUILLENDAR_LAUNCHER)
  string(REPLACE "'" "'\\''" quoted "${${path}}")
  set(${path}_SH "'${quoted}'")
endforeach()

# For Exec= of desktop files, by freedesktop.org's Desktop Entry rules: an
# argument with a reserved character goes in double quotes, inside which
# " ` $ and \ take a backslash; the string rules, which a reader applies
# before the quoting, then double every backslash, and % is written %%.
set(quoted "${QUILLENDAR_LAUNCHER}")
if(quoted MATCHES "[] \t\n\"'\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(quoted "\"${quoted}\"")
endif()
string(REPLACE "%" "%%" QUILLENDAR_LAUNCHER_EXEC "${quoted}")

# For Thunar's custom action: its command is split by GLib's shell rules,
# in an XML file.
string(REPLACE "&" "&amp;" quoted "${QUILLENDAR_LAUNCHER_SH}")
string(REPLACE "<" "&lt;" quoted "${quoted}")
string(REPLACE ">" "&gt;" quoted "${quoted}")
string(REPLACE "%" "%%" QUILLENDAR_LAUNCHER_UCA "${quoted}")

# For roff, inside a macro's double-quoted argument: \ is \e, a minus sign
# \- (so that a path copied from the page works), " is \(dq.
foreach(path QUILLENDAR_LAUNCHER QUILLENDAR_SHARE)
  string(REPLACE "\\" "\\e" quoted "${${path}}")
  string(REPLACE "-" "\\-" quoted "${quoted}")
  string(REPLACE "\"" "\\(dq" quoted "${quoted}")
  set(${path}_MAN "${quoted}")
endforeach()
