#!/bin/bash
# Paints docs/screenshot.png with the headless runner: docs/screenshot.scb as
# stage 1, the ship firing and weaving, frame 115.
# Usage: docs/screenshot.sh [BIN_DIR]     (default: build/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp docs/screenshot.scb "$work/stage1.scb"
cat > "$work/input.txt" <<'IN'
0 menu mnuStart
60 press z
70 press left
85 release left
100 press right
112 release right
IN
"$BIN/korvane-sim" --folder "$work" --seed 5 --god --frames 116 --input "$work/input.txt" \
    --shot 115:docs/screenshot.png
# The runner stores its pictures uncompressed; squeeze this one for the repository.
if command -v convert >/dev/null; then
    convert docs/screenshot.png -define png:compression-level=9 PNG24:"$work/small.png"
    mv "$work/small.png" docs/screenshot.png
fi
