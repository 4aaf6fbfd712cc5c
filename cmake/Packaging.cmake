# SPDX-License-Identifier: GPL-3.0-or-later
# Installing and packing the game the way Debian ships games: the program in
# games/, its pictures, sounds, music and texts in share/games/reedwing/, and
# two packages, "reedwing" (the program and the desktop's files) and
# "reedwing-data" (everything else, the same on every architecture).
include(GNUInstallDirs)
set(REEDWING_INSTALL_BINDIR games CACHE STRING
    "Where the program is installed, under the prefix (bin puts it on a home folder's PATH)")
set(REEDWING_INSTALL_DATADIR share/games/reedwing CACHE STRING
    "Where the game's folder is installed, under the prefix")
set(REEDWING_APP_ID org.reedwing.reedwing)
# Installed folders are the system's, whatever the build folder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The manual page and the changelog go compressed, without names or times in
# the gzip header, and the copyright beside each package's changelog.
set(PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(PACKAGING_FILES)
foreach(pair "data/reedwing.6|reedwing.6.gz" "data/debian/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${PACKAGING_DIR}/${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_DIR}
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/${from} > ${PACKAGING_DIR}/${to}
    DEPENDS ${CMAKE_SOURCE_DIR}/${from}
    COMMENT "Compressing ${to}" VERBATIM)
  list(APPEND PACKAGING_FILES ${PACKAGING_DIR}/${to})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${PACKAGING_FILES})

install(TARGETS reedwing RUNTIME DESTINATION ${REEDWING_INSTALL_BINDIR} COMPONENT program)
install(FILES data/${REEDWING_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
install(FILES data/${REEDWING_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
install(FILES ${PACKAGING_DIR}/reedwing.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT program)
foreach(size 32 48 64 128 256)
  install(FILES ${REEDWING_GAME_DIR}/icons/reedwing-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${REEDWING_APP_ID}.png COMPONENT program OPTIONAL)
endforeach()
install(FILES ${REEDWING_GAME_DIR}/icons/reedwing.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${REEDWING_APP_ID}.svg COMPONENT program OPTIONAL)

install(DIRECTORY ${REEDWING_GAME_DIR}/ DESTINATION ${REEDWING_INSTALL_DATADIR} COMPONENT data
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE
        PATTERN "reedwing" EXCLUDE PATTERN "icons" EXCLUDE PATTERN "*.tmp*" EXCLUDE
        PATTERN "season.dat" EXCLUDE PATTERN ".season*" EXCLUDE)

foreach(component program data)
  if(component STREQUAL "program")
    set(package reedwing)
  else()
    set(package reedwing-data)
  endif()
  install(FILES data/debian/copyright ${PACKAGING_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reedwing)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Reedwing Developers <developers@reedwing.invalid>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME reedwing)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# The libraries the program links are found by dpkg-shlibdeps; the two it
# loads when first needed (the PNG reader and the mixer) are not, so they
# are named here at the versions whose symbols it calls. Then the font its
# texts are drawn with, and its data at the same version.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    "libsdl2-image-2.0-0 (>= 2.0.5), libsdl2-mixer-2.0-0 (>= 2.0.4), fonts-dejavu-core, reedwing-data (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "duck and goose hunting through a whole season
Keep a hunting season from October to mid-January with its weather and
ground cover, choose a shotgun, a kind of hunting and a blind, and hunt
thirteen species of ducks and geese with calls, decoys and a retriever
under the game warden's bag limits. An arcade mode offers pass shooting
without the rules.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME reedwing-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION
    "duck and goose hunting through a whole season - data
The pictures, sounds, music, landscapes and texts of Reedwing, a hunting
game of a whole season of ducks and geese over the marsh.
.
This package holds the files that are the same on every architecture; the
program is in the reedwing package.")
include(CPack)
