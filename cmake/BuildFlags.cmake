# SPDX-License-Identifier: GPL-3.0-or-later
# The flags a Debian package is built with: dpkg-buildflags' hardening
# (stack protector, fortified calls, read-only relocations bound at start),
# and file names relative to the tree so that two folders build the same
# bytes. The build type keeps its own optimisation and debug flags, and the
# raster files keep their -O3 and vector level (set on the files, after
# these). Left out of the sanitizer and fuzz builds, which have their own.
option(REEDWING_DISTRO_FLAGS "Build with the flags of a Debian package" ON)
set(REEDWING_DISTRO_BUILD OFF)
if(REEDWING_DISTRO_FLAGS AND NOT REEDWING_SANITIZE AND NOT REEDWING_FUZZ
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-O|^-g|^-ffile-prefix-map=")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
    endforeach()
  endif()
  set(REEDWING_DISTRO_BUILD ON)
  # The build folder may lie inside the source folder: map it last, so it
  # wins for the files it holds.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                      -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
