#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The runner's command line: summary line, trace of a started game, errors.
set -euo pipefail
bin="$1"
sim="$bin/korvane-sim"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$sim" --seed 1 --frames 200 --folder "$tmp")
echo "$out" | tail -1 | grep -Eq '^frames=200 game_ms=[0-9]+ wall_ms=[0-9]+ fps=[0-9.]+$' || fail "summary: $out"

mkdir "$tmp/one"
printf 'wait 10\r\n' > "$tmp/one/stage1.scb"
echo "0 menu mnuStart" > "$tmp/in"
"$sim" --folder "$tmp/one" --input "$tmp/in" --trace "$tmp/t" --frames 60 >/dev/null
grep -q '^{"f":0,"ev":"mode","mode":1,"stage":1}$' "$tmp/t" || fail "mode 1 at frame 0: $(cat "$tmp/t")"
grep -q '^{"f":41,"ev":"mode","mode":2,"stage":1}$' "$tmp/t" || fail "mode 2 at frame 41: $(cat "$tmp/t")"

mkdir "$tmp/none"
"$sim" --folder "$tmp/none" --input "$tmp/in" --trace "$tmp/t2" --frames 20 >/dev/null
grep -q '"ev":"box","text":".*stage1.scb' "$tmp/t2" || fail "missing-script box: $(cat "$tmp/t2")"
if grep -q '"mode":1' "$tmp/t2"; then fail "left the title without a script"; fi

"$sim" --folder "$tmp/one" --frames 30 --shot 10:"$tmp/s.png" --state "$tmp/state.json" >/dev/null
head -c 4 "$tmp/s.png" | grep -q 'PNG' || fail "shot is not a PNG"
grep -q '"ScrollSpeed":3' "$tmp/state.json" || fail "state dump"

for bad in "--bogus" "--seed x" "--frames -1" "--stage 7" "--stage 0" "--shot nope" "--input $tmp/missing"; do
  set +e
  # shellcheck disable=SC2086
  err=$("$sim" --folder "$tmp/one" $bad 2>&1 >/dev/null); rc=$?
  set -e
  [ $rc -eq 2 ] || fail "$bad gave status $rc"
done
# An output that cannot be written fails the run (status 1), naming the file
# and the reason: a missing folder, a full disk.
printf '1 menu mnuStart\n' > "$tmp/start.txt"
for out in "--trace /nonexistent/dir/t" "--state /nonexistent/dir/s.json" "--record /nonexistent/dir/r.kvr" \
           "--trace /dev/full" "--state /dev/full" "--record /dev/full" "--shot 3:/dev/full"; do
  set +e
  # shellcheck disable=SC2086
  err=$("$sim" --folder "$tmp/one" --frames 5 --input "$tmp/start.txt" $out 2>&1 >/dev/null); rc=$?
  set -e
  path=${out#* }; path=${path#*:}
  [ $rc -eq 1 ] || fail "$out gave status $rc"
  echo "$err" | grep -q "cannot write.*$path" || fail "$out said: $err"
done
echo "3 press nowhere" > "$tmp/badin"
set +e; err=$("$sim" --input "$tmp/badin" 2>&1); rc=$?; set -e
[ $rc -eq 2 ] && echo "$err" | grep -q "line 1" || fail "bad input line: $err"
# --keep-settings reads kavrin.ini from the folder and writes it back at the end.
mkdir "$tmp/keep"
printf '1740,1800,0,0,0,0,0,0,0,0,0,0,0,1234,3,4,2,0\r\n' > "$tmp/keep/kavrin.ini"
"$sim" --folder "$tmp/keep" --keep-settings --frames 5 --state "$tmp/keep.json" >/dev/null
grep -q '"dsflgStar":0' "$tmp/keep.json" || fail "kavrin.ini not read"
grep -q '"HiScoreHard":1234' "$tmp/keep.json" || fail "high score not read"
grep -q '^1740,1800,0,0,0,0,0,0,0,0,0,0,0,1234,3,4,2,0' "$tmp/keep/kavrin.ini" || fail "kavrin.ini not written back: $(cat "$tmp/keep/kavrin.ini")"
"$sim" --folder "$tmp/one" --frames 5 >/dev/null
[ ! -e "$tmp/one/kavrin.ini" ] || fail "kavrin.ini written without --keep-settings"
echo ok
