# Checks of the files the package installs, on their build-tree copies.
# Each validator's check is there where the validator is installed;
# scripts/package installs them all and runs these tests (label packaging).
set(checks ${PROJECT_SOURCE_DIR}/tests/packaging)
set(configured ${QUILLENDAR_CONFIGURED_DIR})

# The launcher and the Nautilus script, configured to start a stand-in that
# tells where and how it was started.
block()
  set(QUILLENDAR_PROGRAM ${checks}/fake_program.sh)
  set(QUILLENDAR_LAUNCHER ${configured}/test/quillendar-launch)
  include(packaging/quoted_paths.cmake)
  set(permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  configure_file(packaging/quillendar-launch.in ${QUILLENDAR_LAUNCHER} @ONLY FILE_PERMISSIONS ${permissions})
  configure_file(packaging/nautilus-script.in ${configured}/test/nautilus-script @ONLY FILE_PERMISSIONS ${permissions})
endblock()
add_test(NAME launcher_starts_in_config_folder
         COMMAND sh ${checks}/launcher_test.sh ${configured}/test/quillendar-launch ${configured}/test/nautilus-script)
# The same files installed under prefixes with blanks, quotes and shell
# syntax in their names.
add_test(NAME installed_files_take_any_prefix
         COMMAND sh ${checks}/prefix_test.sh ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR})
set(packaging_tests launcher_starts_in_config_folder installed_files_take_any_prefix)

find_program(QUILLENDAR_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(QUILLENDAR_DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop_entry_valid
           COMMAND ${QUILLENDAR_DESKTOP_FILE_VALIDATE}
                   ${configured}/${CMAKE_INSTALL_DATADIR}/applications/quillendar.desktop)
  add_test(NAME service_menu_valid
           COMMAND sh ${checks}/validate_service_menu.sh ${QUILLENDAR_DESKTOP_FILE_VALIDATE}
                   ${configured}/${CMAKE_INSTALL_DATADIR}/kio/servicemenus/quillendar-make-folders-here.desktop)
  list(APPEND packaging_tests desktop_entry_valid service_menu_valid)
endif()

find_program(QUILLENDAR_APPSTREAMCLI appstreamcli)
if(QUILLENDAR_APPSTREAMCLI)
  add_test(NAME metainfo_valid COMMAND ${QUILLENDAR_APPSTREAMCLI} validate --pedantic --no-net ${QUILLENDAR_METAINFO})
  list(APPEND packaging_tests metainfo_valid)
endif()
find_program(QUILLENDAR_APPSTREAM_UTIL appstream-util)
if(QUILLENDAR_APPSTREAM_UTIL)
  add_test(NAME metainfo_valid_strict COMMAND ${QUILLENDAR_APPSTREAM_UTIL} validate-strict --nonet ${QUILLENDAR_METAINFO})
  list(APPEND packaging_tests metainfo_valid_strict)
endif()

find_program(QUILLENDAR_MAN man)
find_program(QUILLENDAR_LEXGROG lexgrog)
if(QUILLENDAR_MAN AND QUILLENDAR_LEXGROG)
  add_test(NAME manpages_valid
           COMMAND sh ${checks}/check_manpages.sh ${configured}/${CMAKE_INSTALL_MANDIR}/man1/quillendar.1
                   ${configured}/${CMAKE_INSTALL_MANDIR}/ja/man1/quillendar.1)
  list(APPEND packaging_tests manpages_valid)
endif()

find_program(QUILLENDAR_XMLLINT xmllint)
if(QUILLENDAR_XMLLINT)
  add_test(NAME thunar_action_well_formed
           COMMAND ${QUILLENDAR_XMLLINT} --noout ${configured}/${CMAKE_INSTALL_DATADIR}/quillendar/thunar-uca.xml)
  list(APPEND packaging_tests thunar_action_well_formed)
endif()

find_program(QUILLENDAR_DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(QUILLENDAR_DPKG_PARSECHANGELOG)
  add_test(NAME changelog_names_release
           COMMAND sh ${checks}/check_changelog.sh ${PROJECT_SOURCE_DIR}/packaging/changelog
                   ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE} ${QUILLENDAR_RELEASE_DATE})
  list(APPEND packaging_tests changelog_names_release)
endif()

find_program(QUILLENDAR_SHELLCHECK shellcheck)
if(QUILLENDAR_SHELLCHECK)
  file(GLOB check_scripts ${checks}/*.sh)
  add_test(NAME packaging_scripts_shellcheck
           COMMAND ${QUILLENDAR_SHELLCHECK} -x
                   ${configured}/${CMAKE_INSTALL_LIBEXECDIR}/quillendar/quillendar-launch
                   ${configured}/${CMAKE_INSTALL_DATADIR}/quillendar/nautilus-script
                   ${check_scripts} ${PROJECT_SOURCE_DIR}/scripts/package
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  list(APPEND packaging_tests packaging_scripts_shellcheck)
endif()

set_tests_properties(${packaging_tests} PROPERTIES LABELS packaging)
