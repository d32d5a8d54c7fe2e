#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Practice as a player uses it, under a window manager (openbox on Xvfb):
# ｹﾞｰﾑ → 練習... from the keyboard, stage 3 lap 2 chosen in the dialog, play,
# the overlays on, a state saved and loaded, a rewind held, slow motion, the
# window closed. The practice game is recorded apart (a version 3 replay with
# its practice line, ended at the load: a replay cannot hold a jump in time),
# nothing lands among the games for the record, and the high scores in
# kavrin.ini are as they were.
# Usage: desktop_practice.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
BIN=$1 DATA=$2
. "$(dirname "$0")/lib/game_folder.sh"

desktop_test "$BIN" Xvfb openbox xdotool wmctrl

game_folder "$tmp" "$BIN" "$DATA"
replays="$tmp/data/korvane/replays"
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb

. "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$tmp" 1280x1024 || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
openbox >"$tmp/openbox.log" 2>&1 &
wmpid=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$tmp/openbox.log")"

start_game() {
    "$tmp/bin/korvane" >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" &
    gpid=$!
    win=$(game_window "$gpid" "$1" "$tmp/stderr.txt") || exit 1
    sleep 1
    xdotool windowactivate --sync "$win"
    sleep 0.3
}
# The close box, as a player ends the game; it must end by itself, cleanly.
close_game() {
    wmctrl -i -c "$win"
    for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$gpid" 2>/dev/null && fail "the game did not end at its close box ($1)"
    wait "$gpid" || fail "the game ended with an error ($1): $(cat "$tmp/stderr.txt")"
    gpid=""
}
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; }
# Fields 12 to 14 of the settings line: the three high scores.
high_scores() { cut -d, -f12-14 "$ini" | tr -d '\r'; }

# A first run writes kavrin.ini where this copy keeps it; then the player's
# high scores go into it.
start_game "first run"
close_game "first run"
ini=$(find "$tmp" -name kavrin.ini | head -1)
[ -n "$ini" ] || fail "no kavrin.ini written"
IFS=, read -r -a f < <(tr -d '\r' < "$ini")
f[11]=111111 f[12]=222222 f[13]=333333
(IFS=,; printf '%s\r\n' "${f[*]}") > "$ini"
before=$(high_scores)

start_game "practice"
keys alt+g t
dialog=""
for _ in $(seq 50); do
    dialog=$(xdotool search --onlyvisible --name '^練習$' 2>/dev/null | head -1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || fail "ｹﾞｰﾑ → 練習... opened no dialog"
# The stage list has the focus: two down for stage 3; the lap one up for 2; Enter starts.
keys Down Down Tab Up Return
sleep 3
kvr=$(ls "$replays"/practice/*.kvr 2>/dev/null | head -1 || true)
[ -n "$kvr" ] || fail "the practice game is not recorded in practice/"
head -1 "$kvr" | grep -qx 'korvane-replay 3' || fail "the practice replay is not version 3: $(head -3 "$kvr")"
grep -qx 'practice 3 2 100' "$kvr" || fail "stage 3 lap 2 was not what started: $(sed -n '/^play$/q;p' "$kvr")"
echo "ok: 練習... starts stage 3 on lap 2, recorded apart"

keys h i
hold Left 0.6
keys F4
hold Right 0.6
keys F7
sleep 0.5
tail -1 "$kvr" | grep -q '^end ' || fail "the replay goes on past the loaded state: $(tail -2 "$kvr")"
hold BackSpace 1.5
keys s
sleep 1
kill -0 "$gpid" 2>/dev/null || fail "the game ended during the rewind: $(cat "$tmp/stderr.txt")"
echo "ok: a state saved and loaded (the replay ends there), a rewind, slow motion"

close_game "practice"
after=$(high_scores)
[ "$after" = "$before" ] || fail "practice changed the high scores: $before -> $after"
[ -z "$(ls "$replays"/*.kvr 2>/dev/null)" ] || fail "a practice game landed among the games for the record: $(ls "$replays")"
echo "ok: the high scores are as they were ($after), and nothing was recorded for the record"
