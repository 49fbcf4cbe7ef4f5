# Install rules and the Debian package.
include(GNUInstallDirs)

# The package's maintainer; the metainfo's update contact is the address.
set(QUILLENDAR_MAINTAINER "Quillendar developers <quillendar@users.noreply.github.com>"
    CACHE STRING "The package's maintainer: name <e-mail address>")
if(NOT QUILLENDAR_MAINTAINER MATCHES "<([^<>@ ]+@[^<> ]+)>$")
  message(FATAL_ERROR "QUILLENDAR_MAINTAINER needs an e-mail address: Name <address>")
endif()
set(QUILLENDAR_CONTACT_EMAIL ${CMAKE_MATCH_1})
# The first packaging of this version; packaging/changelog's latest entry
# names the same version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# The icon of the hicolor theme at every size a desktop asks for, drawn at
# build time from the design in platform/app_icon.cpp, so that no size is a
# scaled copy of another.
set(QUILLENDAR_ICON_SIZES 16 24 32 48 64 128 256)
set(QUILLENDAR_ICON_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)

add_executable(quillendar_render_icons packaging/render_icons.cpp)
target_link_libraries(quillendar_render_icons PRIVATE quillendar_window)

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
  install(FILES ${QUILLENDAR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS QUILLENDAR_ICON_SIZES)
    install(FILES ${QUILLENDAR_ICON_DIR}/${size}x${size}/apps/quillendar.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # The files below name installed paths (the launcher, the program). Each is
  # written twice from its template: now into the build tree with the
  # configured prefix, for the checks, and again at install time with the
  # prefix of that installation, which is the one installed.
  set(QUILLENDAR_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(QUILLENDAR_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR})
  set(QUILLENDAR_DATADIR ${CMAKE_INSTALL_DATADIR})
  include(packaging/installed_paths.cmake)
  set(QUILLENDAR_CONFIGURED_DIR ${PROJECT_BINARY_DIR}/packaging)
  install(CODE "
    set(QUILLENDAR_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
    set(QUILLENDAR_LIBEXECDIR [[${CMAKE_INSTALL_LIBEXECDIR}]])
    set(QUILLENDAR_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
    include([[${PROJECT_SOURCE_DIR}/packaging/installed_paths.cmake]])
    set(PROJECT_VERSION [[${PROJECT_VERSION}]])
    set(QUILLENDAR_RELEASE_DATE [[${QUILLENDAR_RELEASE_DATE}]])")

  # quillendar_install_configured(TEMPLATE DESTINATION NAME [EXECUTABLE] [GZIP])
  # installs TEMPLATE, configured, as DESTINATION/NAME (NAME.gz with GZIP,
  # compressed reproducibly as Debian wants its manual pages). The build
  # tree's copy is packaging/DESTINATION/NAME there.
  function(quillendar_install_configured template destination name)
    cmake_parse_arguments(arg "EXECUTABLE;GZIP" "" "" ${ARGN})
    set(permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    if(arg_EXECUTABLE)
      list(APPEND permissions OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    endif()
    configure_file(${template} ${QUILLENDAR_CONFIGURED_DIR}/${destination}/${name} @ONLY
                   FILE_PERMISSIONS ${permissions})
    set(staged ${QUILLENDAR_CONFIGURED_DIR}/installed/${destination}/${name})
    set(compress "")
    if(arg_GZIP)
      set(compress "
      execute_process(COMMAND gzip -9nf [[${staged}]] COMMAND_ERROR_IS_FATAL ANY)")
      string(APPEND staged .gz)
    endif()
    install(CODE "
      configure_file([[${PROJECT_SOURCE_DIR}/${template}]] [[${QUILLENDAR_CONFIGURED_DIR}/installed/${destination}/${name}]] @ONLY)${compress}
      set(destination [[${destination}]])
      cmake_path(ABSOLUTE_PATH destination BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
      file(INSTALL DESTINATION \"\${destination}\" TYPE FILE PERMISSIONS ${permissions} FILES [[${staged}]])")
  endfunction()

  # The menu entry starts the program through the launcher, which keeps
  # default.ini in the configuration folder and opens on the home folder.
  quillendar_install_configured(packaging/quillendar-launch.in
    ${CMAKE_INSTALL_LIBEXECDIR}/quillendar quillendar-launch EXECUTABLE)
  quillendar_install_configured(packaging/quillendar.desktop.in
    ${CMAKE_INSTALL_DATADIR}/applications quillendar.desktop)
  # "Make folders here" for the file managers: Dolphin reads the system's
  # service menus; Nautilus and Thunar read such actions only from the
  # user's own folders, so theirs are templates to enable (see the README).
  quillendar_install_configured(packaging/servicemenu.desktop.in
    ${CMAKE_INSTALL_DATADIR}/kio/servicemenus quillendar-make-folders-here.desktop)
  quillendar_install_configured(packaging/nautilus-script.in
    ${CMAKE_INSTALL_DATADIR}/quillendar nautilus-script EXECUTABLE)
  quillendar_install_configured(packaging/thunar-uca.xml.in
    ${CMAKE_INSTALL_DATADIR}/quillendar thunar-uca.xml)
  quillendar_install_configured(packaging/man/quillendar.1.in
    ${CMAKE_INSTALL_MANDIR}/man1 quillendar.1 GZIP)
  quillendar_install_configured(packaging/man/quillendar.ja.1.in
    ${CMAKE_INSTALL_MANDIR}/ja/man1 quillendar.1 GZIP)

  # Debian's copyright file (machine-readable) and its changelog.
  install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  set(QUILLENDAR_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
  add_custom_command(
    OUTPUT ${QUILLENDAR_CHANGELOG}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${QUILLENDAR_CHANGELOG}
    DEPENDS packaging/changelog
    COMMENT "Compressing the package's changelog")
  add_custom_target(quillendar_changelog ALL DEPENDS ${QUILLENDAR_CHANGELOG})
  install(FILES ${QUILLENDAR_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME quillendar)

  if(BUILD_TESTING)
    include(packaging/checks.cmake)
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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/quillendar/quillendar)
# The libraries come from dpkg-shlibdeps. Besides them the program needs a
# Japanese font (the captions draw as boxes without one), Qt's Japanese
# translations for its dialogs, and the display plugins that libqt6gui6 does
# not carry itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n, qt6-qpa-plugins")
# Qt speaks to IBus by itself; fcitx5 needs its own Qt 6 frontend.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")

include(CPack)
