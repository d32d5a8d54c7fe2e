#!/bin/bash
# Paints docs/screenshot.png with the headless runner: stage 1 as the program
# folder has it, the ship firing and weaving (shield held full), frame 900,
# when the twin gunships come down.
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
"$BIN/korvane-sim" --seed 1 --god --frames 901 --input "$work/input.txt" --shot 900:docs/screenshot.png
# The runner stores its pictures uncompressed; squeeze this one for the repository.
if command -v convert >/dev/null; then
    convert docs/screenshot.png -define png:compression-level=9 PNG24:"$work/small.png"
    mv "$work/small.png" docs/screenshot.png
fi
