# Install rules: the three programs under bin/, and the files that make them
# a desktop program: menu entry, icons, file types, AppStream data, manual
# pages and bash completion. `cpack -G DEB` in the build folder packs them.
include(GNUInstallDirs)

# Installed programs are stripped, as `cmake --install --strip` would do; the
# build keeps its debugging symbols.
option(Z62_STRIP_INSTALLED "Strip the installed programs" ON)
if(Z62_STRIP_INSTALLED)
  install(CODE "set(CMAKE_INSTALL_DO_STRIP 1)")
endif()
install(TARGETS z62 z62ctl z62-radiosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(Z62_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${Z62_PACKAGING}/z62.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${Z62_PACKAGING}/z62-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME z62.xml)
file(GLOB Z62_METAINFO ${Z62_PACKAGING}/*.metainfo.xml)
install(FILES ${Z62_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${Z62_PACKAGING}/icons/z62.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${Z62_PACKAGING}/icons/${size}x${size}/z62.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Manual pages and the changelog go compressed, as Debian keeps them.
set(Z62_COMPRESSED ${CMAKE_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${Z62_COMPRESSED})
foreach(page z62 z62ctl z62-radiosim)
  add_custom_command(OUTPUT ${Z62_COMPRESSED}/${page}.1.gz
                     COMMAND sh -c "gzip -n -9 -c '${Z62_PACKAGING}/man/${page}.1' > '${Z62_COMPRESSED}/${page}.1.gz'"
                     DEPENDS ${Z62_PACKAGING}/man/${page}.1 VERBATIM)
  list(APPEND Z62_COMPRESSED_FILES ${Z62_COMPRESSED}/${page}.1.gz)
  install(FILES ${Z62_COMPRESSED}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_command(OUTPUT ${Z62_COMPRESSED}/changelog.gz
                   COMMAND sh -c "gzip -n -9 -c '${Z62_PACKAGING}/changelog' > '${Z62_COMPRESSED}/changelog.gz'"
                   DEPENDS ${Z62_PACKAGING}/changelog VERBATIM)
add_custom_target(z62_compressed_docs ALL DEPENDS ${Z62_COMPRESSED_FILES} ${Z62_COMPRESSED}/changelog.gz)
install(FILES ${Z62_COMPRESSED}/changelog.gz ${Z62_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${Z62_PACKAGING}/completion/z62ctl DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The Debian package.
set(CPACK_PACKAGE_NAME z62)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project has no public address yet: the contact is in the reserved domain
# "invalid", which never reaches anyone, until it has one.
set(CPACK_PACKAGE_CONTACT "Z62 programming software developers <z62@z62.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for the Z62 handheld FM radio")
# The summary above is the first line; this is the rest of the description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Reads the configuration of a Z62 handheld FM radio over a serial cable (16
channels and ten radio-wide settings), edits it in one window, writes it
back and keeps it as a .Kvf file, in Simplified Chinese, Traditional
Chinese and English. z62ctl runs the same programming from a terminal and
exchanges channel lists as CSV; z62-radiosim is a simulated radio to try
everything without hardware.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the programs link with: a font with the Chinese
# characters, and Qt's SVG support, without which every tool-bar icon is blank.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libqt6svg6")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
