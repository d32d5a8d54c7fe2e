# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of the game logic includes a header of a higher layer or
# a project header outside the layers, or when a file of a layer's folder is
# in no library's list. The layers are folders, lowest first: a file's layer is
# its top folder. FOLDERS: the layer folders, lowest first, separated by
# commas; ROOT: the source
# root; LAYERS (optional): the build's layers.txt (a line per library: its
# name, its folder and its files).
#   cmake -DFOLDERS=base,media,play,game,shell -DLAYERS=build/layers.txt -DROOT=. -P tests/layers/check_layers.cmake
cmake_minimum_required(VERSION 3.25)

# Upward includes still allowed, "file -> header", each with its reason.
# (None today: a new entry needs the reason it cannot be mended now.)
set(ALLOWED "")

string(REPLACE "," ";" FOLDERS "${FOLDERS}")
set(rank 0)
set(files "")
foreach(folder ${FOLDERS})
  set(rank_of_${folder} ${rank})
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(APPEND files ${found})
  math(EXPR rank "${rank} + 1")
endforeach()

# The layer of a path: its top folder, or "" outside the layers.
function(layer_of path out)
  string(REGEX REPLACE "/.*" "" top "${path}")
  if(DEFINED rank_of_${top})
    set(${out} ${top} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
foreach(f ${files})
  layer_of(${f} lf)
  file(STRINGS ${ROOT}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(inc ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" h "${inc}")
    # Generated headers are not in the source tree, and not the layers' own.
    if(NOT EXISTS ${ROOT}/${h})
      continue()
    endif()
    layer_of(${h} lh)
    if(lh STREQUAL "")
      list(APPEND faults "${f} (${lf}) includes ${h}, which is outside the layers")
    elseif(rank_of_${lh} GREATER rank_of_${lf} AND NOT "${f} -> ${h}" IN_LIST ALLOWED)
      list(APPEND faults "${f} (${lf}) includes ${h} of the higher layer ${lh}")
    endif()
  endforeach()
endforeach()

# Every file of a layer's folder is built: listed by a library of the layers.
if(DEFINED LAYERS)
  file(STRINGS ${LAYERS} lines)
  set(listed "")
  foreach(line ${lines})
    string(REPLACE " " ";" fields "${line}")
    list(POP_FRONT fields library dir)
    file(RELATIVE_PATH dir ${ROOT} ${dir})
    foreach(s ${fields})
      if(NOT IS_ABSOLUTE ${s})
        set(s ${dir}/${s})
      else()
        file(RELATIVE_PATH s ${ROOT} ${s})
      endif()
      list(APPEND listed ${s})
    endforeach()
  endforeach()
  foreach(f ${files})
    if(NOT f IN_LIST listed)
      list(APPEND faults "${f} is in no library's list (its folder's CMakeLists.txt)")
    endif()
  endforeach()
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH files n)
message(STATUS "layers hold ${n} files")
