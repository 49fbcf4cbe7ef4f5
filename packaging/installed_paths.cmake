# Sets the absolute paths that the desktop files, the launcher and the manual
# pages name: the program, its launcher and its shared files, under
# CMAKE_INSTALL_PREFIX. Included at configure time for the build tree's
# copies, and again when installing, since `cmake --install --prefix` and
# CPack (/usr) choose the prefix only then.
# Needs QUILLENDAR_BINDIR, QUILLENDAR_LIBEXECDIR and QUILLENDAR_DATADIR,
# relative to the prefix or absolute.
set(QUILLENDAR_PROGRAM ${QUILLENDAR_BINDIR}/quillendar)
set(QUILLENDAR_LAUNCHER ${QUILLENDAR_LIBEXECDIR}/quillendar/quillendar-launch)
set(QUILLENDAR_SHARE ${QUILLENDAR_DATADIR}/quillendar)
foreach(path QUILLENDAR_PROGRAM QUILLENDAR_LAUNCHER QUILLENDAR_SHARE)
  cmake_path(ABSOLUTE_PATH ${path} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/quoted_paths.cmake)
