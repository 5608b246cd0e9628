# What an installation holds, and the Debian package made of it
# (`cpack -G DEB` in the build tree). The installed game finds its resources
# at ../share/zandorel/resources from its own binary.
include(GNUInstallDirs)

install(TARGETS zandorel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZANDOREL_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zandorel/resources)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zandorel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.zandorel.Zandorel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ZANDOREL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandorel)
set(CPACK_PACKAGE_VENDOR "Zandorel")
set(CPACK_PACKAGE_CONTACT "Zandorel developers <zandorel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "minesweeper as a small role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Name a hero and send it on missions into minefields of 4 to 49 rows and columns. A mine costs health \
instead of ending the game and sets off the mines next to it; opened cells can reveal items for a six-slot \
bag; fallen heroes go onto an honour roll.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries from what the binary links; SDL_mixer, opened at run time, and
# the fonts the game asks fontconfig for by family are not linked, so they
# are named here. Without a hei face every Chinese text shows as boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0), fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-ukai")
include(CPack)
