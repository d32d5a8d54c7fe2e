#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# korvane-sim --record / --replay / --checksum-every end to end: a game with
# pauses, shot-mode switches and a Reset recorded and played back; changed
# input and a changed seed found as desyncs; a cut file played to its end; a
# damaged file refused naming its line.
set -eu
BIN_DIR=$1
sim=$BIN_DIR/korvane-sim
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '1 menu mnuStart\n200 menu mnuManual\n300 menu mnuPause\n306 menu mnuPause\n400 menu mnuAuto\n900 menu mnuBreak\n' > "$dir/in.txt"
"$sim" --seed 3 --god --autopilot --input "$dir/in.txt" --frames 1000 --record "$dir/g.kvr" > /dev/null
for line in ' menu mnuManual' ' menu mnuPause' ' menu mnuBreak' '^end '; do
    grep -q "$line" "$dir/g.kvr" || { echo "no \"$line\" line"; exit 1; }
done
out=$("$sim" --replay "$dir/g.kvr" --trace "$dir/t.jsonl" --checksum-every 50)
echo "$out" | grep -q '^replay=ok frames=893 ' || { echo "$out"; exit 1; }
[ "$(grep -c '"ev":"sum"' "$dir/t.jsonl")" -ge 17 ] || { echo "too few sum events"; exit 1; }

expect_desync() {   # FILE FRAME
    set +e; out=$("$sim" --replay "$1"); rc=$?; set -e
    [ $rc = 1 ] && echo "$out" | grep -q "^replay=desync frame=$2\$" || { echo "rc=$rc $out (want desync at $2)"; exit 1; }
}
sed 's/^seed 3$/seed 4/' "$dir/g.kvr" > "$dir/seed.kvr"
expect_desync "$dir/seed.kvr" 0
# The first input line of frame 500 or later, its fire button let go.
n=$(grep -n '^[0-9]* in ' "$dir/g.kvr" | awk -F'[: ]' '$2 >= 500 && $NF == 0 && $(NF-1) == 1 {print $1 ":" $2; exit}')
sed "${n%%:*}s/ 1 0\$/ 0 0/" "$dir/g.kvr" > "$dir/input.kvr"
expect_desync "$dir/input.kvr" $(( (${n##*:} / 100 + 1) * 100 ))

# Cut inside a line after the checksum of frame 600: played to frame 600.
head -c $(( $(grep -b '^600 sum ' "$dir/g.kvr" | cut -d: -f1) + 30 )) "$dir/g.kvr" > "$dir/cut.kvr"
out=$("$sim" --replay "$dir/cut.kvr")
echo "$out" | grep -q '^replay=ok frames=601 ' || { echo "cut: $out"; exit 1; }

sed 's/^korvane-replay [0-9]*$/korvane-replay 9/' "$dir/g.kvr" > "$dir/v9.kvr"
sed 's/^difficulty .*/difficulty LUNATIC/' "$dir/g.kvr" > "$dir/bad.kvr"
for f in v9:1:version bad:5:difficulty; do
    set +e; err=$("$sim" --replay "$dir/${f%%:*}.kvr" 2>&1 >/dev/null); rc=$?; set -e
    want="line $(echo $f | cut -d: -f2): "
    [ $rc = 2 ] && [[ "$err" == *"$want"*"$(echo $f | cut -d: -f3)"* ]] || { echo "rc=$rc $err"; exit 1; }
done
# A game played with stages of the player's own names the scripts it was
# played with; played back with other stages, it says which one differs.
stages=$2
mkdir "$dir/mine"
{ printf 'set 3, 100, -70\r\n'; cat "$stages/stage1.scb"; } > "$dir/mine/stage1.scb"
printf '1 menu mnuStart\n' > "$dir/start.txt"
"$sim" --seed 3 --god --autopilot --input "$dir/start.txt" --frames 400 --stages "$dir/mine" --record "$dir/mine.kvr" > /dev/null
grep -q '^stages user$' "$dir/mine.kvr" && grep -q '^script stage1.scb [0-9a-f]\{16\}$' "$dir/mine.kvr" ||
    { echo "no stages in the header"; exit 1; }
out=$("$sim" --replay "$dir/mine.kvr" --stages "$dir/mine")
echo "$out" | grep -q '^replay=ok ' || { echo "with the same stages: $out"; exit 1; }
set +e; out=$("$sim" --replay "$dir/mine.kvr" 2>&1); rc=$?; set -e
[ $rc = 1 ] && echo "$out" | grep -q '^replay=desync ' && echo "$out" | grep -q '^korvane-sim: stage1.scb differs from the one recorded$' ||
    { echo "rc=$rc with other stages: $out"; exit 1; }

# --frames caps a playback: it stops there and says so.
out=$("$sim" --replay "$dir/g.kvr" --frames 100)
echo "$out" | grep -q '^replay=capped frames=' || { echo "capped: $out"; exit 1; }

# Files that are not replays at all are refused at once, never waited on.
mkfifo "$dir/fifo.kvr"
for f in "$dir/fifo.kvr" /dev/zero "$dir"; do
    set +e; err=$(timeout 20 "$sim" --replay "$f" 2>&1 >/dev/null); rc=$?; set -e
    [ $rc = 2 ] && [[ "$err" == *"$f: is not a regular file"* ]] || { echo "rc=$rc --replay $f: $err"; exit 1; }
    set +e; err=$(timeout 20 "$sim" --input "$f" 2>&1 >/dev/null); rc=$?; set -e
    [ $rc = 2 ] && [[ "$err" == *"$f: is not a regular file"* ]] || { echo "rc=$rc --input $f: $err"; exit 1; }
done
echo ok
