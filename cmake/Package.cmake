# `package` (CPack): the game as it ships, a .tar.gz and a .deb. The binary
# lives beside its assets (it finds them next to itself) in lib/stowlark, with
# bin/stowlark linking to it, a desktop entry and an icon.
include(GNUInstallDirs)
set(STOWLARK_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/stowlark)
install(TARGETS stowlark RUNTIME DESTINATION ${STOWLARK_INSTALL_DIR})
install(DIRECTORY ${STOWLARK_ASSETS_OUT}/ DESTINATION ${STOWLARK_INSTALL_DIR}/assets)
file(RELATIVE_PATH _stowlark_link_target /${CMAKE_INSTALL_BINDIR} /${STOWLARK_INSTALL_DIR}/stowlark)
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -E make_directory \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  execute_process(COMMAND \${CMAKE_COMMAND} -E create_symlink ${_stowlark_link_target}
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/stowlark\")")
install(FILES ${STOWLARK_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/packaging/stowlark.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME stowlark)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stowlark, a casual puzzle game: tidy household items into storage boxes")
set(CPACK_PACKAGE_CONTACT "Stowlark developers <stowlark@localhost>")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME stowlark-${CPACK_PACKAGE_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENTS_ALL Unspecified)
include(CPack)
