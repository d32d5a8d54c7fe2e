#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game on a real X server: start it, press F2, hold a direction and fire,
# take a screenshot showing the ship and the stars, press the close box and
# find the settings line written.
# Usage: desktop_e2e.sh BIN_DIR XCLOSE OUT_DIR
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1 XCLOSE=$2 OUT=$3
FRESH='1740,1800,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0'

# Non-black pixels of a crop of an image: lit W H X Y FILE
lit() {
    convert "$5" -crop "$1x$2+$3+$4" +repage -colorspace gray -threshold 6% -format '%[fx:round(mean*w*h)]' info:
}

# The game's whole session on the private X server started below.
play_session() {
    cd "$OUT"
    # The test suite runs with QT_QPA_PLATFORM=offscreen; this test wants the real X server.
    export QT_QPA_PLATFORM=xcb
    ./bin/korvane 2>"$OUT/stderr.txt" &
    PID=$!
    W=""
    # A loaded machine (a CI run building and testing in parallel) can take
    # many seconds to show the first window.
    for _ in $(seq 600); do
        W=$(xdotool search --onlyvisible --name '^Korvane' 2>/dev/null | head -1 || true)
        [ -n "$W" ] && break
        sleep 0.1
    done
    [ -n "$W" ] || { echo "no game window"; kill "$PID"; exit 1; }
    sleep 0.5
    xdotool windowfocus --sync "$W"
    xdotool key F2
    sleep 1
    xdotool keydown Left keydown z
    sleep 3
    import -window "$W" "$OUT/shot.png"
    xdotool keyup Left keyup z
    "$XCLOSE" "$W"
    for _ in $(seq 100); do
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$PID" 2>/dev/null; then
        echo "the close box did not end the game"
        kill "$PID"
        exit 1
    fi
    wait "$PID" || { echo "korvane exited with $?"; cat "$OUT/stderr.txt"; exit 1; }
}

rm -rf "$OUT"
mkdir -p "$OUT/bin" "$OUT/share/korvane" "$OUT/run"
chmod 700 "$OUT/run"
cp "$BIN/korvane" "$OUT/bin/"
# A stage with nothing in it: the ship and the stars alone.
: > "$OUT/share/korvane/stage1.scb"
export XDG_RUNTIME_DIR="$OUT/run" XDG_CONFIG_HOME="$OUT/config" XDG_DATA_HOME="$OUT/data"
. "$(dirname "$0")/../../../tests/cli/lib/xvfb.sh"
xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true' EXIT
start_xvfb "$OUT" || { echo "Xvfb did not start: $(cat "$OUT/xvfb.log")"; exit 1; }
(play_session)

ini="$OUT/share/korvane/kavrin.ini"
[ -f "$ini" ] || { echo "no settings file written"; exit 1; }
line=$(cat "$ini")
[ "$line" = "$FRESH"$'\r' ] || { echo "settings line: $(od -c "$ini")"; exit 1; }

# The playfield is the top 333 x 461 of the client area, under the menu bar.
h=$(identify -format '%h' "$OUT/shot.png")
top=$((h - 482))
ship=$(lit 333 100 0 $((top + 361)) "$OUT/shot.png")
stars=$(lit 333 300 0 "$top" "$OUT/shot.png")
echo "window height $h, lit pixels: ship band $ship, star band $stars"
if [ "$ship" -lt 100 ] || [ "$stars" -lt 16 ]; then
    # Without pictures built in there is nothing to see: ask the headless
    # runner whether the same play shows anything.
    printf '0 menu mnuStart\n0 press left\n0 press z\n' > "$OUT/in.txt"
    "$BIN/korvane-sim" --folder "$OUT/share/korvane" --frames 70 --input "$OUT/in.txt" --shot "69:$OUT/sim.png" >/dev/null
    if [ "$(lit 333 461 0 0 "$OUT/sim.png")" -eq 0 ]; then
        echo "no pictures are built in: nothing to look for"
        exit 77
    fi
    echo "the screenshot does not show the ship and the stars"
    exit 1
fi
echo "ok"
