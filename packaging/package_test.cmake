# The package built by cpack, unpacked with dpkg-deb into a temporary root: the files it
# installs, its version and control fields, its documents, its menu entry, lintian's verdict
# where lintian is installed, and its launcher's first start.
# check(<condition as a list> <message>): the condition must hold; refuse(...): must not.
function(check condition message)
  if(NOT (${condition}))
    message(FATAL_ERROR "${message}")
  endif()
endfunction()
function(refuse condition message)
  if(${condition})
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${rc}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run(${CPACK} -G DEB --config ${CONFIG} -B ${WORK})
run(dpkg --print-architecture)
string(STRIP "${out}" arch)
set(deb ${WORK}/kelmov2_${VERSION}_${arch}.deb)
check("EXISTS;${deb}" "no ${deb}")

set(root ${WORK}/root)
run(${DPKG_DEB} -x ${deb} ${root})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
list(SORT files)
set(expected
    usr/bin/kelmov2
    usr/lib/kelmov2/Kelmov2
    usr/lib/kelmov2/kelmo-initdb
    usr/share/applications/kelmov2.desktop
    usr/share/doc/kelmov2/changelog.Debian.gz
    usr/share/doc/kelmov2/copyright
    usr/share/icons/hicolor/256x256/apps/kelmov2.png
    usr/share/man/man1/kelmov2.1.gz)
check("files;STREQUAL;expected" "the package holds ${files}, expected ${expected}")
foreach(program usr/bin/kelmov2 usr/lib/kelmov2/Kelmov2 usr/lib/kelmov2/kelmo-initdb)
  run(test -x ${root}/${program})
endforeach()

run(${DPKG_DEB} -f ${deb} Package Version Architecture Section Maintainer Depends)
foreach(field "Package: kelmov2" "Version: ${VERSION}" "Architecture: ${arch}" "Section: misc"
              "libqt6widgets6" "libsqlite3-0" "qt6-qpa-plugins")
  string(FIND "${out}" "${field}" at)
  check("at;GREATER;-1" "control fields lack ${field}:\n${out}")
endforeach()
refuse("out;MATCHES;@localhost" "the maintainer's address is on localhost:\n${out}")

# Installed over the first package, 2.0, this one replaces it: apt installs only a newer version.
execute_process(COMMAND dpkg --compare-versions ${VERSION} gt 2.0 RESULT_VARIABLE newer)
check("newer;EQUAL;0" "version ${VERSION} is not newer than 2.0")

# The changelog names this version; the copyright file is in the machine-readable format.
run(gzip -dc ${root}/usr/share/doc/kelmov2/changelog.Debian.gz)
string(FIND "${out}" "kelmov2 (${VERSION}) " at)
check("at;EQUAL;0" "the changelog does not start with this version:\n${out}")
file(STRINGS ${root}/usr/share/doc/kelmov2/copyright format LIMIT_COUNT 1)
check("format;MATCHES;^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
      "copyright file: ${format}")
if(LINTIAN)
  run(${LINTIAN} --fail-on error ${deb})
endif()
if(VALIDATE)
  run(${VALIDATE} ${root}/usr/share/applications/kelmov2.desktop)
endif()

# The launcher beside a stand-in for the program that notes where it was started.
set(fake ${WORK}/fake)
file(MAKE_DIRECTORY ${fake}/bin ${fake}/lib/kelmov2)
file(COPY ${root}/usr/bin/kelmov2 DESTINATION ${fake}/bin)
file(COPY ${root}/usr/lib/kelmov2/kelmo-initdb DESTINATION ${fake}/lib/kelmov2)
file(WRITE ${fake}/lib/kelmov2/Kelmov2 "#!/bin/sh\npwd > \"$HOME/started\"\n")
file(CHMOD ${fake}/lib/kelmov2/Kelmov2 PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(home ${WORK}/home)
set(data ${home}/.local/share/Kelmov2/Data)
set(start ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home} ${fake}/bin/kelmov2)

run(${start})
file(GLOB made ${data}/*.db)
list(LENGTH made count)
check("count;EQUAL;17" "first start made ${count} data files")
run(stat -c %a ${data} ${data}/DbParam.db)
string(STRIP "${out}" modes)
string(REPLACE "\n" " " modes "${modes}")
check("modes;STREQUAL;700 600" "the first start made a Data folder and file of modes ${modes}")
file(READ ${home}/started started)
string(STRIP "${started}" started)
check("started;STREQUAL;${home}/.local/share/Kelmov2" "program started in ${started}")

# Later starts leave the user's data as it is, even with a file missing.
file(WRITE ${data}/dbclient.db "a year of clients")
file(REMOVE ${data}/DbCaisse.db)
run(${start})
file(READ ${data}/dbclient.db kept)
check("kept;STREQUAL;a year of clients" "an existing data file was replaced")
refuse("EXISTS;${data}/DbCaisse.db" "a missing file was made in an existing Data folder")
file(GLOB left ${home}/.local/share/Kelmov2/.Data.*)
refuse("left" "temporary folders left: ${left}")

# XDG_DATA_HOME, where set, holds the user's folder.
run(${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${WORK}/xdg ${fake}/bin/kelmov2)
check("EXISTS;${WORK}/xdg/Kelmov2/Data/dbclient.db" "XDG_DATA_HOME was not used")
