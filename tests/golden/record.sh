#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Re-records the golden replays from the game as it now plays. Run it in the
# same commit as a deliberate change of behaviour, and say why there.
#   tests/golden/record.sh [BUILD_BIN_DIR]    (default: build/bin)
# One replay per stage (digest play, autopilot, shield held) to the results,
# and one whole game to the ending and back to stage 1 on each difficulty.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/bin}
sim=$bin/korvane-sim
input=$(mktemp)
trace=$(mktemp)
trap 'rm -f "$input" "$trace"' EXIT
printf '1 menu mnuStart\n' > "$input"
for s in 1 2 3 4 5 6; do
    "$sim" --seed $((100 + s)) --stage $s --god --autopilot --input "$input" --frames 6000 \
        --record "$here/stage$s.kvr" > /dev/null
done
for d in EASY NORMAL HARD; do
    # Difficulty is chosen on the title screen, before the Start.
    printf '0 menu mnu%s\n1 menu mnuStart\n' "${d:0:1}${d:1}" | sed 's/mnuEASY/mnuEasy/;s/mnuNORMAL/mnuNormal/;s/mnuHARD/mnuHard/' > "$input"
    # The recording ends 100 frames after stage 1 has begun again (found from a trace).
    "$sim" --seed 7 --god --autopilot --input "$input" --frames 60000 --trace "$trace" > /dev/null
    again=$(grep '"ev":"mode","mode":1,"stage":1}' "$trace" | sed -n 2p | sed 's/{"f":\([0-9]*\),.*/\1/')
    [ -n "$again" ] || { echo "the $d game did not come round to stage 1"; exit 1; }
    "$sim" --seed 7 --god --autopilot --input "$input" --frames $((again + 100)) --record "$here/game-$d.kvr" > /dev/null
done
ls -l "$here"/*.kvr
