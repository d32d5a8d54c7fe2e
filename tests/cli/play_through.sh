#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A game started in the runner: the autopilot shoots the stage's one enemy,
# and the trace shows the kill and the score it brought.
set -eu
BIN_DIR=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'set 0, 150, 100\r\nwait -1\r\n' > "$dir/stage1.scb"
printf '1 menu mnuStart\n' > "$dir/input.txt"
"$BIN_DIR/korvane-sim" --folder "$dir" --seed 7 --frames 400 --input "$dir/input.txt" \
    --autopilot --trace "$dir/trace.jsonl" --state "$dir/state.json" > /dev/null
grep -q '"ev":"kill","slot":0,"kind":0,' "$dir/trace.jsonl" || { echo "no kill in the trace"; exit 1; }
grep -q '"ev":"score","score":0}' "$dir/trace.jsonl" || { echo "no score reset at the start"; exit 1; }
grep '"ev":"score"' "$dir/trace.jsonl" | grep -vq '"score":0}' || { echo "the kill scored nothing"; exit 1; }
grep -q '"lblScore":"0000000' "$dir/state.json" || { echo "no score line in the state"; exit 1; }
echo ok
