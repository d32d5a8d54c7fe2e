#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The runner under load: random key presses and releases, shot-mode switches
# and pause pairs over whole games. --god keeps the ship alive and the
# autopilot shoots, so every stage, the ending and the later rounds come
# round; each run has its own difficulty (chosen in the menu before Start)
# and its own masks, dots and stars (through kavrin.ini and --keep-settings).
# Checked: a clean exit with no sanitizer report, the settings line read and
# written back, the progress the run's length promises, and peak memory no
# higher in a long run than in a short one.
#
# Usage: soak.sh BIN_DIR DATA_DIR TESTS_SRC_DIR [TOTAL_FRAMES [RUNS]]
#   The test suite runs the short default (120000 frames in 3 runs, a whole game each); by hand:
#   soak.sh build-asan/bin build-asan/share/korvane tests 1200000 6
set -eu
BIN_DIR=$1 DATA_DIR=$2
TOTAL=${4:-120000}
RUNS=${5:-3}
SIM="$BIN_DIR/korvane-sim"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Difficulty menu item, its field-16 value, and fields 3 to 9 of kavrin.ini
# (spflgEt spflgMt spflgBm spflgEn dsflgDots dsflgStar scrStars), audio, shot mode.
CONFIGS=(
    "mnuEasy   1 1,1,1,1,1,1,19 3 1"
    "mnuNormal 2 0,0,0,0,0,0,0  0 2"
    "mnuHard   4 1,0,1,0,1,0,7  1 1"
    "mnuHard   4 0,0,0,0,1,1,19 2 2"
    "mnuEasy   1 0,1,0,1,0,1,3  3 1"
    "mnuNormal 2 1,1,1,1,0,0,0  0 1"
)

# Random input from frame 2 on: keys (the autopilot steers and fires over
# these), Auto/Manual switches, and pauses that are always lifted again.
make_input() {   # seed difficulty-item frames
    awk -v seed="$1" -v diff="$2" -v frames="$3" 'BEGIN {
        srand(seed)
        split("left right up down z x shift ctrl", keys, " ")
        print "0 menu " diff
        print "1 menu mnuStart"
        f = 2
        while (f < frames) {
            r = rand()
            if (r < 0.75) {
                k = keys[1 + int(rand() * 8)]
                print f, (rand() < 0.5 ? "press" : "release"), k
            } else if (r < 0.93) {
                print f, "menu", (rand() < 0.5 ? "mnuAuto" : "mnuManual")
            } else {
                print f, "menu mnuPause"
                f += 1 + int(rand() * 60)
                print f, "menu mnuPause"
            }
            f += 1 + int(rand() * 40)
        }
    }'
}

peak_kb() {   # prints the peak resident size of the command, in KiB; empty when it cannot be measured
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f '%M' -o "$tmp/peak" "$@" > "$tmp/out" 2> "$tmp/err" || { cat "$tmp/err" >&2; return 1; }
        tail -1 "$tmp/peak"
    else
        "$@" > "$tmp/out" 2> "$tmp/err" || { cat "$tmp/err" >&2; return 1; }
    fi
}

sanitized=0
if ldd "$SIM" 2>/dev/null | grep -q 'libasan\|libclang_rt.asan'; then sanitized=1; fi
# Peak memory may only grow by allocator slack: ASan keeps freed blocks in
# its quarantine, so it is given more room than a plain build.
slack_kb=1024
[ $sanitized = 1 ] && slack_kb=2048

per=$((TOTAL / RUNS))
base="" based=0
for ((i = 0; i < RUNS; i++)); do
    read -r item diffval masks audio shot <<< "${CONFIGS[i % ${#CONFIGS[@]}]}"
    dir="$tmp/run$i"
    mkdir "$dir"
    cp "$DATA_DIR"/stage?.scb "$dir"/
    cp "$DATA_DIR"/*.mid "$dir"/ 2>/dev/null || true
    ini="1740,1800,$masks,0,0,0,0,0,$audio,2,$shot,0"
    printf '%s\r\n' "$ini" > "$dir/kavrin.ini"
    make_input $((1000 + i)) "$item" "$per" > "$dir/input.txt"

    # A short run first, for the memory baseline.
    if [ $based = 0 ]; then
        based=1
        cp "$dir/kavrin.ini" "$dir/kavrin.ini.orig"
        base=$(peak_kb "$SIM" --folder "$dir" --seed $((7 + i)) --frames 2000 --input "$dir/input.txt" \
            --god --autopilot --keep-settings --state "$dir/state.json") ||
            fail "the short run ended badly"
        mv "$dir/kavrin.ini.orig" "$dir/kavrin.ini"
    fi

    peak=$(peak_kb "$SIM" --folder "$dir" --seed $((7 + i)) --frames "$per" --input "$dir/input.txt" \
        --god --autopilot --keep-settings --state "$dir/state.json") ||
        fail "run $i ($item, $ini) ended badly"
    if grep -q 'Sanitizer\|runtime error' "$tmp/err"; then cat "$tmp/err" >&2; fail "run $i: sanitizer report"; fi

    # The settings line comes back with the same masks and stars, the chosen
    # difficulty and a high score for it.
    IFS=, read -r -a got < <(tr -d '\r' < "$dir/kavrin.ini")
    [ "${got[2]},${got[3]},${got[4]},${got[5]},${got[6]},${got[7]},${got[8]}" = "$masks" ] ||
        fail "run $i: masks and stars came back as $(cat "$dir/kavrin.ini")"
    [ "${got[15]}" = "$diffval" ] || fail "run $i: difficulty field ${got[15]}, want $diffval"
    case $diffval in 1) hi=${got[11]} ;; 2) hi=${got[12]} ;; *) hi=${got[13]} ;; esac
    [ "$hi" -gt 0 ] || fail "run $i: no high score for $item"

    # Progress: a whole game takes 27000 to 33000 frames of this input, and
    # LoopCount counts the endings passed (it stops at 5 after the fourth).
    grep -Eq '"GameMode":[1-5],' "$dir/state.json" || fail "run $i: back at the title: $(cat "$dir/state.json")"
    loops=$(grep -o '"LoopCount":[0-9]*' "$dir/state.json" | cut -d: -f2)
    want=$((per / 40000))
    [ $want -gt 4 ] && want=4
    [ "$loops" -ge $want ] || fail "run $i: only $loops rounds in $per frames"
    echo "run $i: $item ini=$ini frames=$per peak_kb=${peak:-?} loops=$loops $(tail -1 "$tmp/out")"
    if [ -n "$peak" ] && [ -n "$base" ] && [ "$peak" -gt $((base + slack_kb)) ]; then
        fail "run $i: peak memory $peak KiB against $base KiB for 2000 frames"
    fi
done
echo "ok: $TOTAL frames in $RUNS runs, baseline peak ${base:-?} KiB"
