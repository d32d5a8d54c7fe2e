#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Paints the game's screenshots with the headless runner, from stage 1 as the
# program folder has it (the ship's shield held full):
#   docs/screenshot.png            stage 1 at frame 900, the ship firing and
#                                  weaving as the twin gunships come down
# and, twice the size, the software centre's pictures (the metainfo's):
#   dist/screenshots/boss.png      stage 1's boss under fire (the autopilot)
#   dist/screenshots/ready.png     the start of stage 1
#   dist/screenshots/title.png     the title screen with the high scores
# Usage: docs/screenshot.sh [BIN_DIR]     (default: build/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    echo "0 menu mnuStart"
    echo "45 press z"
    # a short sidestep every 40 frames, right and left by turns
    for t in $(seq 60 40 900); do
        if [ $(((t / 40) % 2)) -eq 0 ]; then d=left; else d=right; fi
        echo "$t press $d"
        echo "$((t + 12)) release $d"
    done
} > "$work/input.txt"
"$BIN/korvane-sim" --seed 1 --god --frames 901 --input "$work/input.txt" --shot 900:"$work/stage1.png" >/dev/null
echo "0 menu mnuStart" > "$work/start.txt"
"$BIN/korvane-sim" --seed 1 --god --autopilot --frames 2451 --input "$work/start.txt" \
    --shot 30:"$work/ready.png" --shot 2450:"$work/boss.png" >/dev/null
: > "$work/none.txt"
"$BIN/korvane-sim" --seed 1 --frames 71 --input "$work/none.txt" --shot 70:"$work/title.png" >/dev/null

# The runner stores its pictures uncompressed; squeeze them for the
# repository. A software centre shows them larger: each pixel doubled.
mkdir -p dist/screenshots
convert "$work/stage1.png" -define png:compression-level=9 PNG24:docs/screenshot.png
for name in boss ready title; do
    convert "$work/$name.png" -filter point -resize 200% -define png:compression-level=9 PNG24:dist/screenshots/$name.png
done
