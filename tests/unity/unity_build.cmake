# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's libraries as a unity build (every library's sources as one
# translation unit) in a build tree of its own: two files that share a
# file-scope name, or a header that leans on what an earlier file included,
# fail here.
#   cmake -DSOURCE=. -DBINARY=build/unity-check -DGENERATOR=Ninja -DCXX=c++ -P tests/unity/unity_build.cmake
cmake_minimum_required(VERSION 3.25)

set(libraries korvane_base korvane_palette korvane_media korvane_play korvane_game korvane_shell)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0
          -DKORVANE_DESKTOP=OFF -DKORVANE_BENCH=OFF
  RESULT_VARIABLE configured OUTPUT_QUIET)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the unity build tree did not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 6 --target ${libraries} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the game's libraries do not build as a unity build")
endif()
message(STATUS "the game's libraries build as a unity build")
