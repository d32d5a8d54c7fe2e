#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages: man reads them without a warning, and each names exactly
# the options its program's --help lists.
# Usage: man_pages.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
BIN=$(cd "$1" && pwd)
PAGES=$BIN/../share/man/man6
command -v man >/dev/null || { echo "skipped: no man (Debian package man-db)"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# The long options a text names, one a line, sorted (--help aside: the
# runner's usage line, which --help prints, does not list itself).
options() { grep -o -- '--[a-z][a-z-]*' | grep -vx -- --help | sort -u; }

checked=0
for exe in korvane korvane-sim; do
    [ -x "$BIN/$exe" ] || continue
    page=$PAGES/$exe.6
    [ -f "$page" ] || fail "no manual page $page"
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot read $page"
    [ -z "$warnings" ] || fail "$exe.6: $warnings"
    text=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" 2>/dev/null)
    # --help may print to standard error (the runner does).
    help=$(QT_QPA_PLATFORM=offscreen "$BIN/$exe" --help 2>&1)
    in_page=$(options <<<"$text") in_help=$(options <<<"$help")
    [ "$in_page" = "$in_help" ] ||
        fail "$exe: --help and the manual page name other options: $(diff <(echo "$in_help") <(echo "$in_page") | grep '^[<>]' | tr '\n' ' ')"
    checked=$((checked + 1))
done
[ $checked -gt 0 ] || fail "no program to check in $BIN"
echo ok
