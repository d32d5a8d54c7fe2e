# SPDX-License-Identifier: GPL-3.0-or-later
# The golden replays: each is played by korvane-sim and must end replay=ok;
# and each, saved two thirds of the way in and loaded again, must play on to
# the same checksums. Included by the normal, sanitizer and clang fuzz builds
# alike, so the same game is checked from both compilers. Re-record with
# tests/golden/record.sh.
file(GLOB KORVANE_GOLDEN_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/golden/*.kvr)
foreach(kvr ${KORVANE_GOLDEN_REPLAYS})
  get_filename_component(name ${kvr} NAME_WE)
  add_test(NAME golden_${name}
    COMMAND bash -c "out=$($<TARGET_FILE:korvane-sim> --replay '${kvr}') || { echo \"$out\"; exit 1; }; echo \"$out\"; echo \"$out\" | grep -q '^replay=ok '")
  add_test(NAME golden_state_${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/golden/state_round_trip.sh $<TARGET_FILE:korvane-sim> ${kvr})
  set_tests_properties(golden_${name} golden_state_${name} PROPERTIES LABELS golden TIMEOUT 600)
endforeach()
