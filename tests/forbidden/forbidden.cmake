# SPDX-License-Identifier: GPL-3.0-or-later
# The forbidden calls' header holds: a source of game code that calls the
# machine itself does not compile, and one that does not call it does. Each
# probe is a library built as the layers are (the same options and the same
# forced header), outside the default build; its test builds it.
set(KORVANE_FORBIDDEN_CALLS
  "1 std::ifstream" "2 fopen" "3 open" "4 getenv" "5 setenv" "6 system" "7 popen" "8 fork"
  "9 execv" "10 opendir" "11 std::filesystem" "12 rename" "13 printf")

function(korvane_forbidden_probe name call)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/probe.cpp)
  target_link_libraries(${name} PRIVATE korvane_options)
  target_compile_definitions(${name} PRIVATE CALL=${call})
  korvane_through_the_host(${name})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
  # They build in the one build tree: one at a time.
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK korvane_build_tree LABELS forbidden)
endfunction()

korvane_forbidden_probe(forbidden_none_builds 0)
foreach(entry ${KORVANE_FORBIDDEN_CALLS})
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 call)
  list(GET entry 1 what)
  string(REGEX REPLACE "[^A-Za-z0-9]+" "_" id "${what}")
  korvane_forbidden_probe(forbidden_${id}_refused ${call})
  # Refused by the header (poisoned or deleted), not by a typo in the probe.
  set_tests_properties(forbidden_${id}_refused PROPERTIES
    PASS_REGULAR_EXPRESSION "poisoned|deleted function")
endforeach()
