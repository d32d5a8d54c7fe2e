#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keys as a player presses them under a window manager (openbox on Xvfb):
# Esc pauses after the menus were opened and closed from the keyboard; a game
# started after a lone Alt tap or with a menu closed by Esc has the arrows and
# the first Esc, and so has a game in which a menu was closed by Esc; F9 saves
# a screenshot in fullscreen too; --play-stage FILE starts that script's stage
# at once; --replay FILE is played by the copy already running. What the game
# did is read from the replay it records of every game (a "menu mnuPause" line
# per pause, an "in" line when the ship's input changes).
# Usage: desktop_keys.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1 DATA=$2
. "$(dirname "$0")/lib/game_folder.sh"

desktop_test "$BIN" Xvfb openbox xdotool wmctrl

game_folder "$tmp" "$BIN" "$DATA"
# Nothing comes: the game runs on until it is ended.
printf '%s\r\n' 'wait 30000' > "$tmp/share/korvane/stage1.scb"
replays="$tmp/data/korvane/replays"
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb

. "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$tmp" 1280x1024 || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
openbox >"$tmp/openbox.log" 2>&1 &
wmpid=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$tmp/openbox.log")"

# Starts the game (arguments passed on) with no replays yet, focused.
start_game() {
    rm -rf "$replays"
    "$tmp/bin/korvane" "$@" >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" &
    gpid=$!
    win=""
    for _ in $(seq 300); do
        win=$(xdotool search --onlyvisible --name '^Korvane' 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        kill -0 "$gpid" 2>/dev/null || fail "korvane exited at start: $(cat "$tmp/stderr.txt")"
        sleep 0.1
    done
    [ -n "$win" ] || fail "no game window"
    sleep 1.5
    xdotool windowactivate --sync "$win"
    sleep 0.3
}

end_game() {
    kill -TERM "$gpid"
    for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
    wait "$gpid" 2>/dev/null || true
    gpid=""
}

# Keys one after another, a moment apart (a menu opens or closes in between).
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; }

# The body of the replay being recorded (one game at a time).
body() { cat "$replays"/*.kvr 2>/dev/null | sed -n '/^play$/,$p'; }
pauses() { body | grep -c ' menu mnuPause$' || true; }

# --- Esc after the menus were opened and closed from the keyboard -----------
# (A pause is written when the next frame runs: the counts are read once the
# game has ended.)
start_game
keys alt+g Escape alt+o Escape F2
sleep 1
keys Escape Escape F3 F3 Escape Escape
end_game
[ "$(pauses)" = 6 ] || fail "Alt+G, Esc, Alt+O, Esc, F2: Esc did not pause ($(pauses) pauses of 6): $(body)"
echo "ok: Esc pauses after the menus were used from the keyboard"

# --- a game started while the menu bar had the keyboard ---------------------
for way in "alt" "alt+g Escape" "F10 Escape"; do
    start_game
    # shellcheck disable=SC2086
    keys $way F2
    sleep 1
    xdotool keydown Left
    sleep 0.6
    xdotool keyup Left
    sleep 0.3
    body | grep -q ' in -1 0 0 0$' || fail "$way, F2: the arrows did not reach the ship: $(body)"
    keys Escape
    end_game
    [ "$(pauses)" = 1 ] || fail "$way, F2: the first Esc did not pause: $(body)"
done
echo "ok: a game started from the menu bar's keyboard mode has the keys"

# --- a menu opened and closed with Esc during a game --------------------------
start_game
keys F2
sleep 1
keys alt+g Escape
xdotool keydown Left
sleep 0.6
xdotool keyup Left
sleep 0.3
body | grep -q ' in -1 0 0 0$' || fail "Alt+G, Esc in play: the arrows stayed with the menu bar: $(body)"
keys Escape
end_game
[ "$(pauses)" = 1 ] || fail "Alt+G, Esc in play: the next Esc did not pause: $(body)"
echo "ok: a menu closed with Esc in play gives the keys back"

# --- F9 in fullscreen --------------------------------------------------------
start_game --fullscreen
rm -rf "$tmp/pictures/Korvane"
keys F9
for _ in $(seq 30); do ls "$tmp/pictures/Korvane/"korvane-*.png >/dev/null 2>&1 && break; sleep 0.1; done
shot=$(ls "$tmp/pictures/Korvane/"korvane-*.png 2>/dev/null | head -1 || true)
[ -n "$shot" ] || fail "F9 in fullscreen wrote no screenshot"
end_game
grep -qF "$shot" "$tmp/stderr.txt" || fail "the screenshot's whole path is not on stderr: $(cat "$tmp/stderr.txt")"
echo "ok: F9 in fullscreen saves $(basename "$shot")"

# --- --play-stage FILE -------------------------------------------------------
printf '%s\r\n' 'wait 30000' > "$tmp/mine.scb"
start_game --play-stage "$tmp/mine.scb" --windowed
for _ in $(seq 30); do [ -n "$(body)" ] && break; sleep 0.1; done
[ -n "$(body)" ] || fail "--play-stage: no game started (nothing recorded)"
keys Escape
end_game
[ "$(pauses)" = 1 ] || fail "--play-stage: Esc did not pause the stage: $(body)"
echo "ok: --play-stage starts its stage at once"

# --- --replay FILE while a copy runs: that copy plays it ---------------------
start_game
keys F2
sleep 2
keys F8
sleep 0.5
kvr=$(ls "$replays"/*.kvr 2>/dev/null | head -1 || true)
[ -n "$kvr" ] || fail "the game played before the handover left no replay"
cp "$kvr" "$tmp/my replay.kvr"
(cd "$tmp" && "$tmp/bin/korvane" --replay "my replay.kvr" >"$tmp/second.txt" 2>&1) ||
    fail "the second copy failed: $(cat "$tmp/second.txt")"
grep -q 'already running' "$tmp/second.txt" || fail "the second copy did not say where the replay went: $(cat "$tmp/second.txt")"
shown=""
for _ in $(seq 50); do
    shown=$(xdotool search --onlyvisible --name 'リプレイ$' 2>/dev/null | head -1 || true)
    [ -n "$shown" ] && break
    sleep 0.1
done
[ "$shown" = "$win" ] || fail "the running copy did not play the replay handed to it"
# What cannot be handed over is said, not dropped.
out=$("$tmp/bin/korvane" --play-stage "$tmp/mine.scb" 2>&1) || fail "the second copy failed: $out"
case "$out" in *"new copy only"*) ;; *) fail "--play-stage to a running copy said nothing: $out" ;; esac
end_game
echo "ok: --replay FILE goes to the copy already running"
