# What an installation holds, and the Debian package made of it
# (`cpack -G DEB` in the build tree). The game goes to games/ and finds its
# resources at ../share/zandorel/resources from its own binary; the desktop
# entry starts it through a launcher that moves to the player's data folder
# first. The package installs under /usr, and the paths written into the
# launcher entry and the manual page are the package's.
include(GNUInstallDirs)

set(PACKAGE_PREFIX /usr)
set(GAME_DIR games)
set(LAUNCHER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zandorel)
set(RESOURCE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/zandorel/resources)
set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zandorel)
set(LAUNCHER_PATH ${PACKAGE_PREFIX}/${LAUNCHER_DIR}/zandorel-launcher)
set(RESOURCE_PATH ${PACKAGE_PREFIX}/${RESOURCE_INSTALL_DIR})
file(RELATIVE_PATH LAUNCHER_TO_GAME ${PACKAGE_PREFIX}/${LAUNCHER_DIR} ${PACKAGE_PREFIX}/${GAME_DIR}/zandorel)
set(PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

configure_file(${CMAKE_CURRENT_LIST_DIR}/zandorel-launcher.in ${PACKAGING_OUT}/zandorel-launcher @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zandorel.desktop.in ${PACKAGING_OUT}/zandorel.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zandorel.6.scd.in ${PACKAGING_OUT}/zandorel.6.scd @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zandorel.zh_CN.6.scd.in ${PACKAGING_OUT}/zh_CN/zandorel.6.scd @ONLY)

# The manual pages, English and Chinese, are written in scdoc's markup;
# Debian wants manual pages and changelogs compressed, without a time stamp
# (-n) so builds repeat.
zandorel_require_program(SCDOC_EXECUTABLE scdoc scdoc)
zandorel_require_program(GZIP_EXECUTABLE gzip gzip)
set(MANUAL_PAGES)
foreach(folder IN ITEMS . zh_CN)
  add_custom_command(
    OUTPUT ${PACKAGING_OUT}/${folder}/zandorel.6.gz
    COMMAND ${SCDOC_EXECUTABLE} < zandorel.6.scd > zandorel.6
    COMMAND ${GZIP_EXECUTABLE} -9nf zandorel.6
    DEPENDS ${PACKAGING_OUT}/${folder}/zandorel.6.scd
    WORKING_DIRECTORY ${PACKAGING_OUT}/${folder}
    COMMENT "Writing the manual page (${folder})"
    VERBATIM)
  list(APPEND MANUAL_PAGES ${PACKAGING_OUT}/${folder}/zandorel.6.gz)
endforeach()
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > changelog.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  WORKING_DIRECTORY ${PACKAGING_OUT}
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(zandorel_package_files ALL DEPENDS ${MANUAL_PAGES} ${PACKAGING_OUT}/changelog.gz)

install(TARGETS zandorel RUNTIME DESTINATION ${GAME_DIR})
install(PROGRAMS ${PACKAGING_OUT}/zandorel-launcher DESTINATION ${LAUNCHER_DIR})
install(DIRECTORY ${ZANDOREL_RESOURCE_DIR}/ DESTINATION ${RESOURCE_INSTALL_DIR})
install(FILES ${PACKAGING_OUT}/zandorel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.zandorel.Zandorel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ZANDOREL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PACKAGING_OUT}/zandorel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_OUT}/zh_CN/zandorel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PACKAGING_OUT}/changelog.gz DESTINATION ${DOC_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zandorel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandorel)
set(CPACK_PACKAGE_VENDOR "Zandorel")
set(CPACK_PACKAGE_CONTACT "Zandorel developers <zandorel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "minesweeper as a small role-playing game")
# Debian shows the description as is: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Name a hero and send it on missions into minefields of 4 to 49 rows and
columns. A mine costs health instead of ending the game and sets off the
mines next to it; opened cells can reveal items for a six-slot bag; fallen
heroes go onto an honour roll. The game speaks Chinese and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries from what the binary links; SDL_mixer, opened at run time, and
# the fonts the game asks fontconfig for by family are not linked, so they
# are named here. Without a hei face every Chinese text shows as boxes; the
# Latin faces of the English catalogue are wanted, not needed (the CJK face
# has Latin letters too).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0), fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-ukai, fonts-open-sans, fonts-ebgaramond")
include(CPack)
