# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lupdate over the sources into a copy of the .ts file: the copy must
# come back unchanged (no string added, none gone), and no entry may be
# unfinished. -D LUPDATE, TS, SOURCES (a list file), OPTIONS, WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} -silent ${OPTIONS} @${SOURCES} -ts ${copy}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}):\n${out}${err}")
endif()
file(READ ${TS} before)
file(READ ${copy} after)
if(NOT before STREQUAL after)
  execute_process(COMMAND diff -u ${TS} ${copy} OUTPUT_VARIABLE changes)
  message(FATAL_ERROR "The sources' strings differ from ${name}: run the update_translations target "
                      "and translate what it adds.\n${changes}")
endif()
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" unfinished "${before}")
if(unfinished)
  string(REPLACE ";" "\n" unfinished "${unfinished}")
  message(FATAL_ERROR "Untranslated entries in ${name}:\n${unfinished}")
endif()
if(before MATCHES "type=\"(vanished|obsolete)\"")
  message(FATAL_ERROR "${name} keeps strings the sources no longer have")
endif()
message(STATUS "${name}: every string translated")
