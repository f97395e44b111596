# The Debian package, kelmov2_<version>_<arch>.deb, made by `cpack -G DEB` in the build
# folder: the program and kelmo-initdb in /usr/lib/kelmov2, the launcher /usr/bin/kelmov2
# that gives each user a Data folder on the first start, the icon and the menu entry.
install(TARGETS Kelmov2 kelmo-initdb RUNTIME DESTINATION lib/kelmov2)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/kelmov2 DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kelmov2.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/kelmo_icon.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME kelmov2.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmov2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kelmov2 <kelmov2@localhost>" CACHE STRING "Maintainer of the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Logiciel de vente par facilité")
set(CPACK_PACKAGE_DESCRIPTION "Ventes par facilité et au comptant, achats, stock, prélèvements CCP,
trésorerie et factures d'un commerce.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
# Libraries found by dpkg-shlibdeps; what is loaded at run time named here: Qt's display
# plugins and the metric look-alikes of the faces the windows are laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-crosextra-carlito")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-arkpandora, fonts-dejavu-core, xdg-utils")
include(CPack)

# Builds the package, unpacks it into a temporary root and checks what it holds.
if(KELMO_BUILD_TESTS)
  find_program(KELMO_DPKG_DEB dpkg-deb)
  find_program(KELMO_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(KELMO_DPKG_DEB)
    add_test(NAME package_contents COMMAND ${CMAKE_COMMAND}
             -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
             -DDPKG_DEB=${KELMO_DPKG_DEB} -DVALIDATE=${KELMO_DESKTOP_FILE_VALIDATE}
             -DWORK=${CMAKE_BINARY_DIR}/package-test -DVERSION=${PROJECT_VERSION}
             -P ${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)
    set_tests_properties(package_contents PROPERTIES TIMEOUT 900)
  endif()
endif()
