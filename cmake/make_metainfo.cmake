# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DTEMPLATE=... -DRELEASES=... -DVERSION=... -DHOMEPAGE=... -DOUT=... -P make_metainfo.cmake
cmake_minimum_required(VERSION 3.25)
# Fills the metainfo template: @RELEASES@ with the <releases> of RELEASES
# (whose newest must be VERSION), @URLS@ and @SCREENSHOTS@ from HOMEPAGE.
file(READ ${TEMPLATE} text)
file(READ ${RELEASES} releases)
string(FIND "${releases}" "\n<releases>" at)
if(at LESS 0)
  message(FATAL_ERROR "${RELEASES}: no <releases> element")
endif()
string(SUBSTRING "${releases}" ${at} -1 releases)
string(STRIP "${releases}" releases)
string(REGEX MATCH "<release version=\"([^\"]*)\"" newest "${releases}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${RELEASES}: the newest release is \"${CMAKE_MATCH_1}\", the project's version is ${VERSION}: "
                      "add the release (its version and date) at the top")
endif()
string(REPLACE "\n" "\n  " releases "${releases}")

set(urls "")
set(shots "")
if(HOMEPAGE)
  if(NOT HOMEPAGE MATCHES "^https://[^ <>\"&]+$")
    message(FATAL_ERROR "KORVANE_HOMEPAGE_URL must be an https:// address: \"${HOMEPAGE}\"")
  endif()
  string(REGEX REPLACE "/+$" "" base "${HOMEPAGE}")
  set(urls "<url type=\"homepage\">${HOMEPAGE}</url>")
  # name|English caption|Japanese caption, the first the default
  set(list
    "boss|The first boss under the ship's fire|自機の弾を浴びる一面のボス"
    "ready|Stage 1 about to begin|一面の始まり"
    "title|The title screen with the high scores|ハイスコアの出るタイトル画面")
  set(shots "<screenshots>")
  set(type " type=\"default\"")
  foreach(row ${list})
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 en)
    list(GET row 2 ja)
    string(APPEND shots "\n    <screenshot${type}>\n      <caption>${en}</caption>\n"
      "      <caption xml:lang=\"ja\">${ja}</caption>\n"
      "      <image type=\"source\" width=\"666\" height=\"922\">${base}/screenshots/${name}.png</image>\n    </screenshot>")
    set(type "")
  endforeach()
  string(APPEND shots "\n  </screenshots>")
endif()
string(REPLACE "@RELEASES@" "${releases}" text "${text}")
string(REPLACE "@URLS@" "${urls}" text "${text}")
string(REPLACE "@SCREENSHOTS@" "${shots}" text "${text}")
string(REGEX REPLACE "\n[ ]*\n" "\n" text "${text}")
file(WRITE ${OUT}.part "${text}")
file(RENAME ${OUT}.part ${OUT})
