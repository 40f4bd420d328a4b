# Installing as a Linux program (cmake --install build --prefix P, DESTDIR honoured) and the
# Debian package (cpack -G DEB): the programs, their side files in <prefix>/share/tessera,
# the desktop entry, hicolor icons, the MIME types of the Spectrum files, AppStream metadata
# and the file managers' thumbnailer. The setup installer is not part of it: a package
# manager does its work here.

# Installing copies what the build made; it never starts a build of everything (tests and
# benchmarks included) on its own, so cpack after a build of the programs is quick.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(tessera_desktop_id org.tilework.Tessera)
set(tessera_data_source ${PROJECT_SOURCE_DIR}/data/desktop)

install(TARGETS tessera tessera-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tessera.ch8
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tessera.ch6
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tessera.ch4
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tessera-help.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tessera)
install(FILES ${tessera_data_source}/${tessera_desktop_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${tessera_desktop_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${tessera_data_source}/${tessera_desktop_id}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${tessera_desktop_id}.xml)
install(FILES ${tessera_data_source}/tessera.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
foreach(size ${TESSERA_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/tessera-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${tessera_desktop_id}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/package/tessera.1.gz ${CMAKE_BINARY_DIR}/package/tessera-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/completion/tessera-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tessera-cli)
install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessera)
install(FILES ${tessera_data_source}/tessera-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${tessera_desktop_id}.svg)

set(CPACK_PACKAGE_NAME tessera)
# One version everywhere: the package says what the programs' --version says.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tilework)
set(CPACK_PACKAGE_CONTACT "Tilework <tessera@tilework.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ZX Spectrum screen editor")
# Lines of at most 80 characters, as dpkg and the package managers show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Draws ZX Spectrum screens within the 8 x 8 colour cells, takes loading
screens out of tapes and snapshots, converts ordinary pictures, and writes
screens, tapes, character sets, bitmaps and data for programs. tessera-cli
converts without a window and makes file manager thumbnails.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries come from dpkg-shlibdeps; Qt's platform plugins are loaded at run time, so no
# library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
# The completion for tessera-cli uses its helpers.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
include(CPack)
