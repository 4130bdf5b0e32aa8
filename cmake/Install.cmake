# Installing the game: `cmake --install BUILD [--prefix DIR]` puts the program in bin/, its content
# in share/zelvora/content (found there by the program without --content), the menu entry, the
# icons in the hicolor theme and the AppStream metainfo in the usual places. `cpack -G DEB` in the
# build folder makes a Debian package of the same tree.
include(GNUInstallDirs)

set(ZV_APP_ID com.zelvora.driveandpark)
set(ZV_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/zelvora/content)
# The program finds its installed content relative to itself, so the tree can be moved whole.
file(RELATIVE_PATH ZV_CONTENT_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${ZV_CONTENT_INSTALL_DIR})
target_compile_definitions(zv_engine PUBLIC ZV_INSTALLED_CONTENT="${ZV_CONTENT_FROM_BIN}")

configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/${ZV_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${ZV_APP_ID}.metainfo.xml @ONLY)

install(TARGETS zelvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build's content folder, with the art, models and sounds the tools made at build time.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${ZV_CONTENT_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${ZV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME zelvora)
set(CPACK_PACKAGE_VENDOR "Zelvora Games")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player 3D driving and parking game")
set(CPACK_PACKAGE_DESCRIPTION "Drive through a bright low-poly city: ten career levels of checkpoint runs, chases and pick-up jobs, ten parking levels and a drift arena, with a garage for paint and wheels.")
set(CPACK_PACKAGE_CONTACT "Zelvora Games <games@zelvora.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mesa's drivers are loaded at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# The interface font, found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
