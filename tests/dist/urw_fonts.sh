#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The configure stops, naming the face, when KORVANE_URW_FONT_DIR lacks one
# of the URW faces the pictures are lettered with; it never goes on with
# another face. A folder with all of them is taken.
# Usage: urw_fonts.sh SOURCE_DIR FONT_DIR
set -euo pipefail
SRC=$1 FONTS=$2
[ -f "$FONTS/NimbusMonoPS-Bold.otf" ] || { echo "skipped: no URW faces in $FONTS"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
configure() {   # configure FONT_DIR LOG
    rm -rf "$work/build"
    cmake -S "$SRC" -B "$work/build" -DKORVANE_DESKTOP=OFF -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF \
          -DKORVANE_URW_FONT_DIR="$1" >"$2" 2>&1
}

mkdir "$work/some"
for f in "$FONTS"/*.otf; do ln -s "$f" "$work/some/"; done
rm "$work/some/URWGothic-DemiOblique.otf"
configure "$work/some" "$work/some.log" && fail "the configure went on without URWGothic-DemiOblique"
grep -q 'faces URWGothic-DemiOblique are not in' "$work/some.log" ||
    { cat "$work/some.log"; fail "no message naming the missing face"; }
grep -q 'fonts-urw-base35' "$work/some.log" || fail "the message does not name the package"

configure "$work/none" "$work/none.log" && fail "the configure went on with a folder that is not there"

mkdir "$work/all"
for f in "$FONTS"/*.otf; do ln -s "$f" "$work/all/"; done
configure "$work/all" "$work/all.log" || { tail -20 "$work/all.log"; fail "a folder with every face was refused"; }
echo ok
