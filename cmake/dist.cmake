# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --build build --target dist`: the release tarball
# build/korvane-VERSION.tar.xz of the committed sources (git archive of HEAD).
# The same commit always gives the same bytes: git archive stamps every entry
# with the commit's time and orders them by name, and xz with one thread
# writes no time of its own.
find_program(KORVANE_GIT git)
find_program(KORVANE_XZ xz)
set(KORVANE_DIST_NAME korvane-${PROJECT_VERSION})
set(KORVANE_DIST_TARBALL ${CMAKE_BINARY_DIR}/${KORVANE_DIST_NAME}.tar.xz)
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -DGIT=${KORVANE_GIT} -DXZ=${KORVANE_XZ} -DSOURCE=${CMAKE_SOURCE_DIR}
          -DNAME=${KORVANE_DIST_NAME} -DOUT=${KORVANE_DIST_TARBALL} -P ${CMAKE_SOURCE_DIR}/cmake/make_dist.cmake
  COMMENT "Writing ${KORVANE_DIST_NAME}.tar.xz from the committed sources" VERBATIM)
