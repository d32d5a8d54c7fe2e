# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install: the game laid out as a Linux desktop game.
#   BINDIR/korvane, BINDIR/korvane-sim     (CMAKE_INSTALL_BINDIR)
#   KORVANE_DATA_DIR/                       the program folder: stage scripts, music, help
#   DATADIR/applications/                   the desktop entry
#   DATADIR/metainfo/                       the AppStream description
#   DATADIR/icons/hicolor/NxN/apps/         the icon in the theme's sizes
#   MANDIR/man6/                            the manual pages
#   DOCDIR/                                 the licence and its notices
# The game finds its program folder by the way from BINDIR to
# KORVANE_DATA_DIR compiled into it (cmake/paths.cmake).
set(KORVANE_APP_ID io.github.korvane.Korvane)
set(KORVANE_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)

foreach(exe korvane korvane-sim)
  if(TARGET ${exe})
    install(TARGETS ${exe} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The program folder: the hand-written data as it stands in data/, and the
# music compiled into the build tree's copy. Nothing else from that copy: a
# game run from the build tree leaves its own settings there.
install(FILES ${KORVANE_DATA_FILES} DESTINATION ${KORVANE_DATA_DIR})
install(DIRECTORY ${KORVANE_BUILD_DATA_DIR}/ DESTINATION ${KORVANE_DATA_DIR}
  FILES_MATCHING PATTERN "*.mid")
# The stage authors' guide beside the help page that links it.
install(FILES ${CMAKE_SOURCE_DIR}/docs/stage-scripts.md DESTINATION ${KORVANE_DATA_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/kinds DESTINATION ${KORVANE_DATA_DIR} FILES_MATCHING PATTERN "*.png")
# The licence and whose work the game's lettering and run-time files are.
install(FILES ${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_SOURCE_DIR}/NOTICE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages, section 6 (games), with the project's version.
foreach(page korvane-sim korvane)
  if(TARGET ${page})
    configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.6.in ${CMAKE_BINARY_DIR}/share/man/man6/${page}.6 @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/share/man/man6/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endif()
endforeach()

if(TARGET korvane)
  install(FILES ${KORVANE_DIST_DIR}/${KORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  include(${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake)
  install(FILES ${KORVANE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The art generator paints the icon at 256 and 48 pixels; the theme's other
  # usual sizes are scaled down from the nearest larger painting.
  set(KORVANE_ICON_ROOT ${CMAKE_BINARY_DIR}/share/icons/hicolor)
  set(KORVANE_ICON_PAINTED 256 48)
  set(KORVANE_ICON_SCALED 128:256 64:256 32:48 24:48 22:48 16:48)
  set(KORVANE_ICON_FILES "")
  foreach(size ${KORVANE_ICON_PAINTED})
    list(APPEND KORVANE_ICON_FILES ${KORVANE_ICON_ROOT}/${size}x${size}/apps/korvane.png)
  endforeach()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KORVANE_ICON_CAIRO IMPORTED_TARGET cairo)
  if(KORVANE_ICON_CAIRO_FOUND AND TARGET korvane_pictures)
    add_executable(korvane-iconscale ${KORVANE_DIST_DIR}/icon_scale.cpp)
    target_link_libraries(korvane-iconscale PRIVATE PkgConfig::KORVANE_ICON_CAIRO)
    # a build tool, not part of the installed game
    set_target_properties(korvane-iconscale PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools/bin)
    set(scaled_outputs "")
    foreach(pair ${KORVANE_ICON_SCALED})
      string(REPLACE ":" ";" pair ${pair})
      list(GET pair 0 size)
      list(GET pair 1 from)
      set(in ${KORVANE_ICON_ROOT}/${from}x${from}/apps/korvane.png)
      set(out ${KORVANE_ICON_ROOT}/${size}x${size}/apps/korvane.png)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_ICON_ROOT}/${size}x${size}/apps
        COMMAND korvane-iconscale ${in} ${size} ${out}
        DEPENDS korvane-iconscale ${in}
        COMMENT "Scaling the icon to ${size}x${size}" VERBATIM)
      list(APPEND scaled_outputs ${out})
    endforeach()
    add_custom_target(korvane_icons ALL DEPENDS ${scaled_outputs})
    add_dependencies(korvane_icons korvane_pictures)
    list(APPEND KORVANE_ICON_FILES ${scaled_outputs})
  endif()
  foreach(icon ${KORVANE_ICON_FILES})
    get_filename_component(dir ${icon} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR}/share ${dir})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/${rel} RENAME ${KORVANE_APP_ID}.png)
  endforeach()
endif()
