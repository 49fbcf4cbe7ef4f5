# Install rules and the Debian package.
include(GNUInstallDirs)

# The package's maintainer; the metainfo's update contact is the address.
set(QUILLENDAR_MAINTAINER "Quillendar developers <quillendar@users.noreply.github.com>"
    CACHE STRING "The package's maintainer: name <e-mail address>")
if(NOT QUILLENDAR_MAINTAINER MATCHES "<([^<>@ ]+@[^<> ]+)>$")
  message(FATAL_ERROR "QUILLENDAR_MAINTAINER needs an e-mail address: Name <address>")
endif()
set(QUILLENDAR_CONTACT_EMAIL ${CMAKE_MATCH_1})

# The icon of the hicolor theme at every size a desktop asks for, drawn at
# build time from the design in platform/app_icon.cpp, so that no size is a
# scaled copy of another.
set(QUILLENDAR_ICON_SIZES 16 24 32 48 64 128 256)
set(QUILLENDAR_ICON_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)

add_executable(quillendar_render_icons packaging/render_icons.cpp)
target_link_libraries(quillendar_render_icons PRIVATE quillendar_core)

set(icon_files)
foreach(size IN LISTS QUILLENDAR_ICON_SIZES)
  list(APPEND icon_files ${QUILLENDAR_ICON_DIR}/${size}x${size}/apps/quillendar.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND quillendar_render_icons ${QUILLENDAR_ICON_DIR} ${QUILLENDAR_ICON_SIZES}
  DEPENDS quillendar_render_icons
  COMMENT "Drawing the icon at every size"
  VERBATIM)
add_custom_target(quillendar_icons ALL DEPENDS ${icon_files})

set(QUILLENDAR_METAINFO ${PROJECT_BINARY_DIR}/io.github.quillendar.Quillendar.metainfo.xml)
configure_file(packaging/io.github.quillendar.Quillendar.metainfo.xml.in ${QUILLENDAR_METAINFO} @ONLY)

if(UNIX AND NOT APPLE)
  install(FILES packaging/quillendar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUILLENDAR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS QUILLENDAR_ICON_SIZES)
    install(FILES ${QUILLENDAR_ICON_DIR}/${size}x${size}/apps/quillendar.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # The desktop files are checked where the validators are installed.
  find_program(QUILLENDAR_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(QUILLENDAR_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid
             COMMAND ${QUILLENDAR_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/packaging/quillendar.desktop)
  endif()
  find_program(QUILLENDAR_APPSTREAMCLI appstreamcli)
  if(QUILLENDAR_APPSTREAMCLI)
    add_test(NAME metainfo_valid COMMAND ${QUILLENDAR_APPSTREAMCLI} validate --pedantic --no-net ${QUILLENDAR_METAINFO})
  endif()
  find_program(QUILLENDAR_APPSTREAM_UTIL appstream-util)
  if(QUILLENDAR_APPSTREAM_UTIL)
    add_test(NAME metainfo_valid_strict COMMAND ${QUILLENDAR_APPSTREAM_UTIL} validate-strict --nonet ${QUILLENDAR_METAINFO})
  endif()
endif()

set(CPACK_PACKAGE_NAME quillendar)
set(CPACK_PACKAGE_VENDOR "Quillendar developers")
set(CPACK_PACKAGE_CONTACT ${QUILLENDAR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make folders in bulk (Japanese user interface)")
# Lines of the package's long description, kept short as Debian wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Quillendar makes folders in bulk: one folder from a name, optionally with"
       "a prefix and a suffix, or a numbered series of folders in one go,"
       "optionally zero-filled to four digits. Every folder made is kept in a"
       "history, from which a mistaken one can be removed again."
       "The window is in Japanese.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps. Besides them the program needs a
# Japanese font (the captions draw as boxes without one), Qt's Japanese
# translations for its dialogs, and the display plugins that libqt6gui6 does
# not carry itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n, qt6-qpa-plugins")

include(CPack)
