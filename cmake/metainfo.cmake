# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo, made at build time from the template in dist/ and
# the release list dist/releases.xml. A software centre shows screenshots
# only from a served address: with KORVANE_HOMEPAGE_URL set, the metainfo
# names the home page and the pictures of dist/screenshots/ under
# <url>/screenshots/; without it, neither.
set(KORVANE_HOMEPAGE_URL "" CACHE STRING
  "The game's home page; the screenshots are served from <url>/screenshots/ (empty: no urls, no screenshots)")
set(KORVANE_METAINFO ${CMAKE_BINARY_DIR}/share/metainfo/${KORVANE_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${KORVANE_METAINFO}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${KORVANE_DIST_DIR}/${KORVANE_APP_ID}.metainfo.xml.in
          -DRELEASES=${KORVANE_DIST_DIR}/releases.xml -DVERSION=${PROJECT_VERSION}
          -DHOMEPAGE=${KORVANE_HOMEPAGE_URL} -DOUT=${KORVANE_METAINFO}
          -P ${CMAKE_SOURCE_DIR}/cmake/make_metainfo.cmake
  DEPENDS ${KORVANE_DIST_DIR}/${KORVANE_APP_ID}.metainfo.xml.in ${KORVANE_DIST_DIR}/releases.xml
          ${CMAKE_SOURCE_DIR}/cmake/make_metainfo.cmake
  COMMENT "Writing the AppStream metainfo" VERBATIM)
add_custom_target(korvane_metainfo ALL DEPENDS ${KORVANE_METAINFO})
