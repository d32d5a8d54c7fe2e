# SPDX-License-Identifier: GPL-3.0-or-later
# The golden replays: each is played by korvane-sim and must end replay=ok.
# Included by the normal, sanitizer and clang fuzz builds alike, so the same
# game is checked from both compilers. Re-record with tests/golden/record.sh.
file(GLOB KORVANE_GOLDEN_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/golden/*.kvr)
foreach(kvr ${KORVANE_GOLDEN_REPLAYS})
  get_filename_component(name ${kvr} NAME_WE)
  add_test(NAME golden_${name}
    COMMAND bash -c "out=$($<TARGET_FILE:korvane-sim> --replay '${kvr}') || { echo \"$out\"; exit 1; }; echo \"$out\"; echo \"$out\" | grep -q '^replay=ok '")
  set_tests_properties(golden_${name} PROPERTIES LABELS golden TIMEOUT 600)
endforeach()
