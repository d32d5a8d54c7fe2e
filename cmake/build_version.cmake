# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=DIR -DVERSION=1.1 -DOUT=build_version.h -P build_version.cmake
# The commit the build is made from (git describe), or the project's version
# alone when the sources are not a git checkout (a release tarball).
cmake_minimum_required(VERSION 3.25)
# (a tarball unpacked inside another checkout must not take that one's commit)
execute_process(COMMAND git -C ${SOURCE} rev-parse --show-toplevel
  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(build "")
if(top)
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${SOURCE}" source)
  if(top STREQUAL source)
    execute_process(COMMAND git -C ${SOURCE} describe --always --dirty
      OUTPUT_VARIABLE build OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT build)
  set(build ${VERSION})
endif()
set(text "#pragma once\n#define KORVANE_VERSION \"${VERSION}\"\n#define KORVANE_BUILD_VERSION \"${build}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${text}")
