# SPDX-License-Identifier: MIT
# Writes the files that name installed paths as an installation under
# PREFIX would get them, into PREFIX itself, with FAKE standing in for the
# program: cmake -DPREFIX=... -DSOURCE=... -DFAKE=... -P configure_prefix.cmake
set(CMAKE_INSTALL_PREFIX "${PREFIX}")
set(QUILLENDAR_BINDIR bin)
set(QUILLENDAR_LIBEXECDIR libexec)
set(QUILLENDAR_DATADIR share)
include("${SOURCE}/packaging/installed_paths.cmake")

set(executable OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(MAKE_DIRECTORY "${PREFIX}/bin")
file(COPY_FILE "${FAKE}" "${QUILLENDAR_PROGRAM}")
file(CHMOD "${QUILLENDAR_PROGRAM}" PERMISSIONS ${executable})
configure_file("${SOURCE}/packaging/quillendar-launch.in" "${QUILLENDAR_LAUNCHER}" @ONLY FILE_PERMISSIONS ${executable})
configure_file("${SOURCE}/packaging/nautilus-script.in" "${QUILLENDAR_SHARE}/nautilus-script" @ONLY
               FILE_PERMISSIONS ${executable})
configure_file("${SOURCE}/packaging/thunar-uca.xml.in" "${QUILLENDAR_SHARE}/thunar-uca.xml" @ONLY)
configure_file("${SOURCE}/packaging/quillendar.desktop.in" "${PREFIX}/share/applications/quillendar.desktop" @ONLY)
configure_file("${SOURCE}/packaging/servicemenu.desktop.in"
               "${PREFIX}/share/kio/servicemenus/quillendar-make-folders-here.desktop" @ONLY)
configure_file("${SOURCE}/packaging/man/quillendar.1.in" "${PREFIX}/share/man/man1/quillendar.1" @ONLY)
