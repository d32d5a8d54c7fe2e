#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop game under a window manager (openbox on Xvfb): a game
# minimised pauses itself (the playfield stops changing, the PAUSED picture
# shows); a second copy started meanwhile brings the first back to the front
# and ends at once, leaving one window; F9 writes a screenshot.
# Usage: comfort_xvfb.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1 DATA=$2
. "$(dirname "$0")/lib/game_folder.sh"

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
[ -x "$BIN/korvane" ] || skip "the desktop game is not built (KORVANE_DESKTOP=OFF)"
for t in openbox xdotool xwininfo import convert compare; do
    command -v $t >/dev/null || fail "$t is needed"
done

tmp=$(mktemp -d)
xpid="" wmpid="" gpid=""
cleanup() {
    # The game saves its settings on the way out: let it finish first.
    for p in $gpid $wmpid $xpid; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
    rm -rf "$tmp" || true
}
trap cleanup EXIT

# A program folder of our own, so no settings of the user's are touched.
game_folder "$tmp" "$BIN" "$DATA"
mkdir -p "$tmp/pics"
"$BIN/korvane-sim" --export-pictures "$tmp/pics" >/dev/null
export SDL_AUDIODRIVER=dummy

. "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$tmp" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
openbox >"$tmp/openbox.log" 2>&1 &
wmpid=$!
sleep 1

windows() { xdotool search --onlyvisible --name '^Korvane\(仮\)$' 2>/dev/null || true; }
alive() { kill -0 "$gpid" 2>/dev/null; }

"$tmp/bin/korvane" >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" &
gpid=$!
W=""
for _ in $(seq 600); do
    W=$(windows | head -1)
    [ -n "$W" ] && break
    alive || fail "korvane exited at start: $(cat "$tmp/stderr.txt")"
    sleep 0.1
done
[ -n "$W" ] || fail "no game window"
sleep 3
xdotool windowactivate --sync "$W"
xdotool key F2
sleep 2

# Minimised in play: paused, and still paused once back.
xdotool windowminimize --sync "$W"
sleep 1
xwininfo -id "$W" | grep -q IsUnMapped || fail "the window did not minimise"
start=$(date +%s)
"$tmp/bin/korvane" >"$tmp/second.txt" 2>&1 || fail "the second copy failed: $(cat "$tmp/second.txt")"
[ $(( $(date +%s) - start )) -le 5 ] || fail "the second copy took more than five seconds to hand over"
for _ in $(seq 50); do xwininfo -id "$W" | grep -q IsViewable && break; sleep 0.1; done
xwininfo -id "$W" | grep -q IsViewable || fail "the running copy did not come back to the front"
[ "$(windows | wc -l)" -eq 1 ] || fail "two game windows"
alive || fail "the first copy ended"

sleep 1
import -window "$W" "$tmp/a.png"
sleep 1
import -window "$W" "$tmp/b.png"
changed=$(compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1 || true)
[ "$changed" = 0 ] || fail "the game ran on after being minimised ($changed pixels changed in a second)"
top=$(( $(identify -format '%h' "$tmp/a.png") - 482 ))
convert "$tmp/a.png" -crop "85x24+10+$((top + 431))" +repage "$tmp/p.png"
[ "$(compare -metric AE "$tmp/p.png" "$tmp/pics/picPaused.png" null: 2>&1 || true)" = 0 ] ||
    fail "no PAUSED picture after minimising"

# F9 while paused: a PNG of the playfield in the picture folder.
xdotool windowactivate --sync "$W"
xdotool key F9
for _ in $(seq 30); do ls "$tmp/pictures/Korvane/"korvane-*.png >/dev/null 2>&1 && break; sleep 0.1; done
shot=$(ls "$tmp/pictures/Korvane/"korvane-*.png 2>/dev/null | head -1)
[ -n "$shot" ] || fail "F9 wrote no screenshot"
[ "$(identify -format '%wx%h' "$shot")" = 333x461 ] || fail "screenshot size $(identify -format '%wx%h' "$shot")"
echo "comfort: minimise pauses, the second copy hands over, F9 saves $(basename "$shot")"
