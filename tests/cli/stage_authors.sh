#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stage authors from the command line: --check and its exit status, the user
# stage folder (--stages; none by default in the runner), --play-stage to the
# end of its script and back to the title with kavrin.ini untouched.
set -euo pipefail
bin="$1"
data="$2"
sim="$bin/korvane-sim"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
status() { set +e; "$@" >"$tmp/out" 2>"$tmp/err"; rc=$?; set -e; echo $rc; }

# --check: the game's own scripts are clean; findings as FILE:LINE: message.
[ "$(status "$sim" --check "$data"/stage{1,2,3,4,5,6}.scb)" = 0 ] || fail "own scripts: $(cat "$tmp/out")"
[ ! -s "$tmp/out" ] || fail "own scripts printed: $(cat "$tmp/out")"
printf 'set 1, 2, 3\r\nSET 1, 2, 3\r\nwait 10\r\n' > "$tmp/bad.scb"
[ "$(status "$sim" --check "$tmp/bad.scb")" = 1 ] || fail "faulty script status"
grep -qx "$tmp/bad.scb:2: 'SET' in capitals: commands are lower case ('set'), the line is ignored" "$tmp/out" || fail "finding: $(cat "$tmp/out")"
grep -q "^$tmp/bad.scb:3: no 'boss' line" "$tmp/out" || fail "no boss: $(cat "$tmp/out")"
[ "$(status "$sim" --check "$data/stage1.scb" "$tmp/missing.scb")" = 2 ] || fail "unreadable file status"
grep -q "missing.scb" "$tmp/err" || fail "unreadable file not named: $(cat "$tmp/err")"
[ "$(status "$sim" --check)" = 2 ] || fail "--check without files"

# A program folder of one stage; the user folder holds another stage 1.
mkdir -p "$tmp/prog" "$tmp/xdg/korvane/stages" "$tmp/mine"
printf 'set 0, 100, -32\r\nwait 32000\r\n' > "$tmp/prog/stage1.scb"
printf 'set 1, 200, -32\r\nwait 32000\r\n' > "$tmp/xdg/korvane/stages/stage1.scb"
printf 'set 2, 150, -48\r\nwait 32000\r\n' > "$tmp/mine/stage1.scb"
echo "0 menu mnuStart" > "$tmp/in"
first_line() { grep -m1 '"ev":"line"' "$1" | sed 's/.*"text":"\(.*\)"}/\1/'; }
XDG_DATA_HOME="$tmp/xdg" "$sim" --folder "$tmp/prog" --input "$tmp/in" --trace "$tmp/t1" --frames 45 >/dev/null
[ "$(first_line "$tmp/t1")" = "set 0, 100, -32" ] || fail "the runner read a user folder unasked: $(first_line "$tmp/t1")"
"$sim" --folder "$tmp/prog" --stages "$tmp/mine" --input "$tmp/in" --trace "$tmp/t2" --frames 45 >/dev/null
[ "$(first_line "$tmp/t2")" = "set 2, 150, -48" ] || fail "--stages: $(first_line "$tmp/t2")"

# --play-stage: stage 2's look, to the boss's fall, the results and the title;
# Start plays it again; the saved high scores stay as they were.
printf '1740,1800,1,1,1,1,1,1,19,0,0,0,5000,0,3,2,1,0\r\n' > "$tmp/prog/kavrin.ini"
printf '; stage 2\r\nboss 0\r\n' > "$tmp/q.scb"
echo "700 menu mnuStart" > "$tmp/again"
"$sim" --folder "$tmp/prog" --keep-settings --play-stage "$tmp/q.scb" --god --autopilot --input "$tmp/again" \
  --trace "$tmp/t3" --frames 760 >/dev/null
modes=$(grep '"ev":"mode"' "$tmp/t3" | sed 's/.*"mode":\([0-9]\),"stage":\([0-9]\)}/\1.\2/' | tr '\n' ' ')
[ "$modes" = "1.2 2.2 3.2 0.2 1.2 2.2 " ] || fail "quick play modes: $modes"
[ "$(cat "$tmp/prog/kavrin.ini")" = "$(printf '1740,1800,1,1,1,1,1,1,19,0,0,0,5000,0,3,2,1,0\r\n')" ] || fail "kavrin.ini changed: $(cat "$tmp/prog/kavrin.ini")"
[ ! -e "$tmp/prog/kavrin-user-stages.ini" ] || fail "quick play wrote user-stage scores"
[ "$(status "$sim" --stage 2 --play-stage "$tmp/q.scb")" = 2 ] || fail "--stage with --play-stage"
echo ok
