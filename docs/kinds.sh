#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Paints the small pictures of docs/stage-scripts.md into docs/kinds/: the
# first frame of every enemy kind's and boss's sheet, as the runner exports
# the built-in pictures, shrunk to fit 64 x 64 and reduced to 32 colours.
# Usage: docs/kinds.sh [BIN_DIR]     (default: build/bin; needs ImageMagick)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BIN/korvane-sim" --export-pictures "$work"
mkdir -p docs/kinds
# shrink SHEET OUT FRAME_W: the frame at the sheet's top-left corner, its image row.
shrink() {
    local h
    h=$(identify -format '%h' "$work/$1.png")
    convert "$work/$1.png" -crop "$3x$((h / 2))+0+0" +repage -resize '64x64>' -colors 32 -strip "PNG8:docs/kinds/$2.png"
}
# Frame width per kind: its width, the whole sheet for kinds that draw one
# picture of themselves, the width kinds 21 and 24 unfold to.
widths=(32 32 32 56 128 48 32 128 32 40 144 24 144 32 220 32 32 52 64 172 56 32 40 72 112 40 96 333 32 172)
for k in $(seq 0 29); do
    shrink "$(printf 'chrEnemy%02d' "$k")" "$(printf 'kind%02d' "$k")" "${widths[$k]}"
done
for b in 0 1 2 3 4 5; do
    shrink "chrBoss$b" "boss$b" "$(identify -format '%w' "$work/chrBoss$b.png")"
done
