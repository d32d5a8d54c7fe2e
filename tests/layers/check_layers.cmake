# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of the game logic includes a header of a higher layer, or
# a project header that no layer lists. LAYERS: the build's layers.txt (one
# line per layer, lowest first: its name and its files); ROOT: the source root.
#   cmake -DLAYERS=build/layers.txt -DROOT=. -P tests/layers/check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Upward includes still allowed, "file -> header", each with its reason.
# (None today: a new entry needs the reason it cannot be mended now.)
set(ALLOWED "")

file(STRINGS ${LAYERS} lines)
set(rank 0)
foreach(line ${lines})
  string(REPLACE " " ";" fields "${line}")
  list(POP_FRONT fields layer)
  foreach(f ${fields})
    set(rank_of_${f} ${rank})
    set(layer_of_${f} ${layer})
  endforeach()
  list(APPEND files ${fields})
  math(EXPR rank "${rank} + 1")
endforeach()

set(faults "")
foreach(f ${files})
  file(STRINGS ${ROOT}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(inc ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" h "${inc}")
    if(NOT DEFINED rank_of_${h})
      # Generated headers and the platforms' own are not the game's; a header
      # of the source tree that no layer lists is a fault.
      if(EXISTS ${ROOT}/${h})
        list(APPEND faults "${f} includes ${h}, which no layer lists")
      endif()
    elseif(rank_of_${h} GREATER rank_of_${f})
      if(NOT "${f} -> ${h}" IN_LIST ALLOWED)
        list(APPEND faults "${f} (${layer_of_${f}}) includes ${h} of the higher layer ${layer_of_${h}}")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH files n)
message(STATUS "layers hold over ${n} files")
