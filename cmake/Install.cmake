# Installing like a Linux desktop program: the binary on the PATH, a desktop
# entry for the applications menu, and the icon in the hicolor theme; CPack
# turns the same tree into a .deb.
include(GNUInstallDirs)

# The icon PNGs are drawn by the program's own painter at build time.
set(TOLVANE_ICON_SIZES 16 24 32 48 64 128 256)
add_executable(tolvane_icons ${PROJECT_SOURCE_DIR}/packaging/make_icons.cpp)
target_link_libraries(tolvane_icons PRIVATE tolvane_ui tolvane_options)

set(TOLVANE_ICON_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)
set(TOLVANE_ICON_FILES)
foreach(size IN LISTS TOLVANE_ICON_SIZES)
  list(APPEND TOLVANE_ICON_FILES ${TOLVANE_ICON_DIR}/${size}x${size}/apps/tolvane.png)
endforeach()
add_custom_command(
  OUTPUT ${TOLVANE_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp
          $<TARGET_FILE:tolvane_icons> ${TOLVANE_ICON_DIR}
  DEPENDS tolvane_icons
  COMMENT "Drawing the Tolvane icon at every hicolor size"
  VERBATIM)
add_custom_target(tolvane_icon_files ALL DEPENDS ${TOLVANE_ICON_FILES})

# The manual page is made from the text --help prints.
add_executable(tolvane_manpage ${PROJECT_SOURCE_DIR}/packaging/make_manpage.cpp
                               ${PROJECT_SOURCE_DIR}/src/ui/command_line.cpp)
target_include_directories(tolvane_manpage PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tolvane_manpage PRIVATE tolvane_options)
set(TOLVANE_MANPAGE ${PROJECT_BINARY_DIR}/man/tolvane.1.gz)
set(TOLVANE_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${TOLVANE_MANPAGE} ${TOLVANE_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man ${PROJECT_BINARY_DIR}/doc
  COMMAND ${CMAKE_COMMAND} -E env
          LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp
          $<TARGET_FILE:tolvane_manpage> ${PROJECT_BINARY_DIR}/man/tolvane.1
  # -n: no name or time in the header, so the same page gives the same bytes.
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/tolvane.1
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${TOLVANE_CHANGELOG}
  DEPENDS tolvane_manpage ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Writing the manual page and the changelog"
  VERBATIM)
add_custom_target(tolvane_doc_files ALL DEPENDS ${TOLVANE_MANPAGE} ${TOLVANE_CHANGELOG})

install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TOLVANE_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${TOLVANE_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tolvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS TOLVANE_ICON_SIZES)
  install(FILES ${TOLVANE_ICON_DIR}/${size}x${size}/apps/tolvane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

if(TOLVANE_BUILD_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${PROJECT_BINARY_DIR}/tests/install)
endif()

# The .deb. dpkg-shlibdeps reads the libraries the binary links; without it
# the runtime packages are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Batch renamer for the files or folders of one directory")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tolvane lists the entries of one directory, computes a new name for each
with one of four rules (replace, insert, delete, sequence) and renames them
all in one step, never overwriting an existing file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tolvane developers <developers@tolvane.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Not libraries the binary links, yet a fresh desktop needs them: a font
# with the Chinese characters every caption uses, and Qt's own translation
# for the standard buttons. The shared libraries come on top.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wqy-microhei | fonts-wqy-zenhei | fonts-noto-cjk | fonts-arphic-uming, qt6-translations-l10n")
find_program(TOLVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TOLVANE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6widgets6, libqt6gui6, libqt6core6, libcurl4")
endif()
include(CPack)
