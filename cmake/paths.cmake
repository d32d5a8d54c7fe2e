# SPDX-License-Identifier: GPL-3.0-or-later
# The paths a packager may change, each one cache setting:
#   CMAKE_INSTALL_BINDIR   where korvane and korvane-sim go (GNUInstallDirs;
#                          Debian's package sets "games")
#   KORVANE_DATA_DIR       the program folder (stage scripts, music, help),
#                          relative to the install prefix or absolute
#   KORVANE_SOUNDFONT      the General MIDI soundfont the music plays with
#   KORVANE_URW_FONT_DIR   the URW base35 faces the art generator and the
#                          score font are drawn from, at build time
set(KORVANE_DATA_DIR "${CMAKE_INSTALL_DATADIR}/korvane" CACHE STRING
  "Program folder (stage scripts, music, help), relative to the install prefix or absolute")
set(KORVANE_SOUNDFONT "/usr/share/sounds/sf2/TimGM6mb.sf2" CACHE FILEPATH
  "General MIDI soundfont for the music (also looked for in $XDG_DATA_DIRS/sounds/sf2/ at run time)")

# The program finds its folder from where its binary is: the way from the
# binary's folder to the program folder, as installed. An absolute program
# folder is taken as it is.
if(IS_ABSOLUTE "${KORVANE_DATA_DIR}")
  set(KORVANE_DATA_FROM_BIN "${KORVANE_DATA_DIR}")
else()
  set(bindir "${CMAKE_INSTALL_BINDIR}")
  if(NOT IS_ABSOLUTE "${bindir}")
    set(bindir "/prefix/${bindir}")
  endif()
  file(RELATIVE_PATH KORVANE_DATA_FROM_BIN "${bindir}" "/prefix/${KORVANE_DATA_DIR}")
endif()

# The URW faces the pictures' lettering and the score font are made from.
# Every one must be there: a picture drawn with another face would be another
# picture, so a missing face stops the configure rather than the art.
set(KORVANE_URW_FACES NimbusSans-Bold NimbusSans-BoldItalic NimbusSansNarrow-Bold URWGothic-Demi
  URWGothic-DemiOblique NimbusMonoPS-Bold Z003-MediumItalic)
if(NOT KORVANE_URW_FONT_DIR)
  foreach(dir /usr/share/fonts/opentype/urw-base35 /usr/share/fonts/type1/urw-base35)
    if(EXISTS "${dir}/NimbusMonoPS-Bold.otf" OR EXISTS "${dir}/NimbusMonoPS-Bold.t1")
      set(found_dir "${dir}")
      break()
    endif()
  endforeach()
  set(KORVANE_URW_FONT_DIR "${found_dir}" CACHE PATH "Folder of the URW base35 faces (fonts-urw-base35)" FORCE)
endif()
set(KORVANE_URW_FONT_EXT "")
foreach(ext .otf .t1 .pfb)
  if(EXISTS "${KORVANE_URW_FONT_DIR}/NimbusMonoPS-Bold${ext}")
    set(KORVANE_URW_FONT_EXT ${ext})
    break()
  endif()
endforeach()
set(missing "")
foreach(face ${KORVANE_URW_FACES})
  if(NOT KORVANE_URW_FONT_EXT OR NOT EXISTS "${KORVANE_URW_FONT_DIR}/${face}${KORVANE_URW_FONT_EXT}")
    list(APPEND missing ${face})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR
    "The URW base35 faces ${missing} are not in KORVANE_URW_FONT_DIR=\"${KORVANE_URW_FONT_DIR}\".\n"
    "Install the Debian package fonts-urw-base35, or give the folder that holds them as "
    "-DKORVANE_URW_FONT_DIR=DIR (.otf, .t1 or .pfb files, all of one kind).")
endif()

