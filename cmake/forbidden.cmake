# SPDX-License-Identifier: GPL-3.0-or-later
# The game logic reaches the machine only through the host: every source of a
# layer is compiled with base/seam/forbidden.h in front of it, which makes the
# C library's and POSIX's file, process and environment calls compile errors.
set(KORVANE_FORBIDDEN_HEADER ${CMAKE_SOURCE_DIR}/base/seam/forbidden.h)

function(korvane_through_the_host target)
  target_compile_options(${target} PRIVATE "SHELL:-include \"${KORVANE_FORBIDDEN_HEADER}\"")
  # A change to the header rebuilds the layer: the compilers' depfiles name it.
endfunction()
