# The Debian package, kelmov2_<version>_<arch>.deb, made by `cpack -G DEB` in the build
# folder: the program and kelmo-initdb in /usr/lib/kelmov2, the launcher /usr/bin/kelmov2
# that gives each user a Data folder on the first start, the icon and the menu entry.
install(TARGETS Kelmov2 kelmo-initdb RUNTIME DESTINATION lib/kelmov2)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/kelmov2 DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kelmov2.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/kelmo_icon.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME kelmov2.png)

# Every build is newer than the one before it, so that `apt install ./kelmov2_...deb` replaces
# an installed package instead of keeping it as "already the newest version": the version is
# the program's followed by the UTC time of the configure (SOURCE_DATE_EPOCH when set, for a
# reproducible build) and, from a git checkout, by the commit it was built from. The time
# orders builds with or without git alike. -DKELMO_PACKAGE_VERSION=... sets it by hand.
if(NOT KELMO_PACKAGE_VERSION)
  string(TIMESTAMP stamp "%Y%m%d.%H%M%S" UTC)
  set(KELMO_PACKAGE_VERSION ${PROJECT_VERSION}.${stamp})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE git_rc
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(git_rc EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
      string(APPEND KELMO_PACKAGE_VERSION "+g${commit}")
    endif()
  endif()
endif()
# The package's own revision: a package of a program built elsewhere, so its changelog is
# changelog.Debian.gz.
set(KELMO_DEBIAN_VERSION ${KELMO_PACKAGE_VERSION}-1)
set(KELMO_PACKAGE_MAINTAINER "Kelmov2 <kelmov2@users.noreply.example.org>"
    CACHE STRING "Maintainer of the package: name <address>")

# What Debian asks of every package: the copyright and the changelog in
# /usr/share/doc/kelmov2, and a manual page for the command, compressed with gzip -9n.
set(KELMO_PACKAGE_DOC ${CMAKE_BINARY_DIR}/package-doc)
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${KELMO_PACKAGE_DOC}/changelog.Debian
     "kelmov2 (${KELMO_DEBIAN_VERSION}) unstable; urgency=medium\n\n"
     "  * Paquet de Kelmov2 ${PROJECT_VERSION} construit depuis ses sources.\n\n"
     " -- ${KELMO_PACKAGE_MAINTAINER}  ${changelog_date}\n")
find_program(KELMO_GZIP gzip REQUIRED)
foreach(file ${KELMO_PACKAGE_DOC}/changelog.Debian ${CMAKE_CURRENT_LIST_DIR}/kelmov2.1)
  get_filename_component(name ${file} NAME)
  execute_process(COMMAND ${KELMO_GZIP} -9nc ${file} OUTPUT_FILE ${KELMO_PACKAGE_DOC}/${name}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${KELMO_PACKAGE_DOC}/changelog.Debian.gz
        DESTINATION share/doc/kelmov2)
install(FILES ${KELMO_PACKAGE_DOC}/kelmov2.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmov2)
set(CPACK_PACKAGE_VERSION ${KELMO_PACKAGE_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT ${KELMO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Logiciel de vente par facilité")
set(CPACK_PACKAGE_DESCRIPTION "Ventes par facilité et au comptant, achats, stock, prélèvements CCP,
trésorerie et factures d'un commerce.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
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
  find_program(KELMO_LINTIAN lintian)
  if(KELMO_DPKG_DEB)
    add_test(NAME package_contents COMMAND ${CMAKE_COMMAND}
             -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
             -DDPKG_DEB=${KELMO_DPKG_DEB} -DVALIDATE=${KELMO_DESKTOP_FILE_VALIDATE}
             -DLINTIAN=${KELMO_LINTIAN}
             -DWORK=${CMAKE_BINARY_DIR}/package-test -DVERSION=${KELMO_DEBIAN_VERSION}
             -P ${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)
    set_tests_properties(package_contents PROPERTIES TIMEOUT 900)
  endif()
endif()
