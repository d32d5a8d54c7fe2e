# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DGIT=git -DXZ=xz -DSOURCE=DIR -DNAME=korvane-1.1 -DOUT=FILE.tar.xz -P make_dist.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT GIT OR NOT XZ)
  message(FATAL_ERROR "dist needs git and xz (Debian packages git and xz-utils)")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --verify HEAD
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dist makes the tarball from git: ${SOURCE} is not a git checkout")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changes)
if(changes)
  message(WARNING "Changes not committed are left out of the tarball:\n${changes}")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE} -c tar.umask=022 archive --format=tar --prefix=${NAME}/ HEAD
  COMMAND ${XZ} -9 --threads=1 --check=crc64
  OUTPUT_FILE ${OUT}.part RESULT_VARIABLE rc)
# rc lists each command's status
if(NOT rc MATCHES "^0(;0)*$")
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "git archive | xz failed: ${rc}")
endif()
file(RENAME ${OUT}.part ${OUT})
message(STATUS "Wrote ${OUT}")
