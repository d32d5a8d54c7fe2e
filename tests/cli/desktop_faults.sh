#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop game ended by SIGTERM in the middle of play keeps the high score
# it has just made; and with no audio device at all it plays and saves the
# same. Both on a real X server (F2 needs the window's shortcuts), in a
# temporary copy of the program folder.
# Usage: desktop_faults.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1 DATA=$2
. "$(dirname "$0")/lib/game_folder.sh"

desktop_test "$BIN" Xvfb xdotool

game_folder "$tmp" "$BIN" "$DATA"
# Scouts coming down over the ship's column, over and over: points within seconds.
printf '%s\r\n' 'setn 40, 0, 150, -32, 6' 'setn 40, 0, 120, -32, 9' 'wait 5000' > "$tmp/share/korvane/stage1.scb"
ini="$tmp/share/korvane/kavrin.ini"

. "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$tmp" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"

# Starts the game, presses F2, plays with fire held, then sends SIGTERM.
# Prints the high score of NORMAL that the settings line then holds.
play_and_term() {   # audio-driver
    SDL_AUDIODRIVER=$1 "$tmp/bin/korvane" >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" &
    gpid=$!
    local w
    w=$(game_window "$gpid" "$1" "$tmp/stderr.txt") || exit 1
    sleep 1
    xdotool windowfocus --sync "$w"
    xdotool key F2
    sleep 1
    xdotool keydown z
    for dir in Left Right Left Right; do
        xdotool keydown $dir
        sleep 1.5
        xdotool keyup $dir
    done
    kill -0 "$gpid" 2>/dev/null || fail "korvane ($1) ended during play: $(cat "$tmp/stderr.txt")"
    kill -TERM "$gpid"
    local rc=0
    for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$gpid" 2>/dev/null && fail "korvane ($1) did not end on SIGTERM"
    wait "$gpid" || rc=$?
    gpid=""
    xdotool keyup z 2>/dev/null || true
    [ "$rc" = 0 ] || fail "korvane ($1) exited with $rc after SIGTERM: $(cat "$tmp/stderr.txt")"
    [ -f "$ini" ] || fail "no settings file after SIGTERM ($1)"
    tr -d '\r' < "$ini" | cut -d, -f13
}

first=$(play_and_term dummy)
echo "SIGTERM with sound: NORMAL high score $first"
[ "$first" -gt 0 ] || fail "the high score was lost: $(cat "$ini")"
# The game's replay is whole (its footer written on the way out) and plays back.
kvr=$(ls "$tmp/data/korvane/replays/"*-NORMAL-"$first".kvr 2>/dev/null | head -1)
[ -n "$kvr" ] || fail "no replay named for score $first: $(ls "$tmp/data/korvane/replays" 2>&1)"
tail -1 "$kvr" | grep -q "^end [0-9]* $first " || fail "the replay has no footer: $(tail -1 "$kvr")"
out=$("$BIN/korvane-sim" --folder "$tmp/share/korvane" --replay "$kvr") || fail "replay after SIGTERM: $out"
echo "$out" | grep -q "^replay=ok frames=[0-9]* score=$first\$" || fail "replay after SIGTERM: $out"

# No audio device at all (ALSA's default names a card that is not there):
# silence, one line saying so and none of ALSA's own, and the game goes on and
# saves as before (the spaces put into the line show that it was written anew).
sed -i 's/,/, /g' "$ini"
printf 'pcm.!default { type hw card nosuchcard }\nctl.!default { type hw card nosuchcard }\n' > "$tmp/no-card.conf"
export ALSA_CONFIG_PATH="$tmp/no-card.conf"
second=$(play_and_term alsa)
echo "SIGTERM without an audio device: NORMAL high score $second"
! grep -q 'ALSA lib' "$tmp/stderr.txt" && [ "$(grep -c 'no sound device: playing silently' "$tmp/stderr.txt")" = 1 ] ||
    fail "the terminal without an audio device: $(cat "$tmp/stderr.txt")"
[ "$second" -ge "$first" ] || fail "the high score went down from $first to $second"
grep -q '^1740,1800,1,1,1,1,1,1,19,0,0,0,[0-9]*,0,3,2,1,0'$'\r''$' "$ini" || fail "settings line: $(cat "$ini")"
echo ok
