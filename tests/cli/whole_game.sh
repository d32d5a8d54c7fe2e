#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game in the runner: each stage calls its boss after a warning, the
# autopilot shoots it down while --god keeps the ship alive; after the sixth
# stage come the final blast and the ending, then stage 1 again with the score kept.
set -eu
BIN_DIR=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for s in 1 2 3 4 5 6; do printf 'warning\r\nboss %d\r\nwait -1\r\n' $((s - 1)) > "$dir/stage$s.scb"; done
printf '1 menu mnuStart\n' > "$dir/input.txt"
"$BIN_DIR/korvane-sim" --folder "$dir" --seed 7 --frames 9000 --input "$dir/input.txt" \
    --god --autopilot --trace "$dir/trace.jsonl" --state "$dir/state.json" > /dev/null
modes=$(grep -o '"ev":"mode","mode":[0-9],"stage":[0-9]' "$dir/trace.jsonl" | sed 's/.*"mode":\([0-9]\),"stage":\([0-9]\)/\1:\2/' | tr '\n' ' ')
want="0:0 1:1 2:1 3:1 1:2 2:2 3:2 1:3 2:3 3:3 1:4 2:4 3:4 1:5 2:5 3:5 1:6 2:6 3:6 4:7 5:7 1:1 "
case "$modes" in
    "$want"*) ;;
    *) echo "modes: $modes"; echo "want:  $want..."; exit 1 ;;
esac
# The score is set to 0 once, by the Start command, and never again.
zeros=$(grep -c '"ev":"score","score":0}' "$dir/trace.jsonl")
[ "$zeros" = 1 ] || { echo "score reset $zeros times"; exit 1; }
grep -q '"LoopCount":1,' "$dir/state.json" || { echo "LoopCount is not 1 after one round"; exit 1; }
grep -q '"Score":0,' "$dir/state.json" && { echo "the score was lost"; exit 1; }
echo ok
