#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop game on a real X server, driven as a player would: F2, thirty
# seconds of play with held keys and fire, the settings dialog opened from
# the keyboard and cancelled, F3 pause (the PAUSED picture, pixel for pixel),
# F8 back to the title, the close box; then the settings line it wrote.
# Everything runs in a temporary copy of the program folder, so no settings
# of the user's are read or touched.
# Usage: e2e_xvfb.sh BIN_DIR DATA_DIR TESTS_SRC_DIR [KEEP_DIR]
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1 DATA=$2
. "$(dirname "$0")/lib/game_folder.sh"

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
[ -x "$BIN/korvane" ] || skip "the desktop game is not built (KORVANE_DESKTOP=OFF)"
for t in xdotool convert compare identify; do
    command -v $t >/dev/null || fail "$t is needed"
done
# Without a window manager nobody turns the close box into WM_DELETE_WINDOW:
# the desktop build's little helper sends it.
XCLOSE="$BIN/../tests/xclose"

KEEP=${4:-}
if [ -n "$KEEP" ]; then tmp=$KEEP; rm -rf "$tmp"; mkdir -p "$tmp"; else tmp=$(mktemp -d); fi
if [ ! -x "$XCLOSE" ]; then
    # Not built beside the game (that build found no Xvfb): build it here.
    XCLOSE="$tmp/xclose"
    cc -o "$XCLOSE" "$3/../platform/qt/tests/xclose.c" -lX11 2>"$tmp/cc.txt" ||
        fail "cannot build the close-box helper: $(cat "$tmp/cc.txt")"
fi
xpid="" gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    [ -z "$KEEP" ] && rm -rf "$tmp" || true
}
trap cleanup EXIT

# --- a program folder of our own -------------------------------------------
game_folder "$tmp" "$BIN" "$DATA"
mkdir -p "$tmp/pics"
# Stage 1 cut down to scouts and spinners: enough to shoot at, too few to
# bring a ship that only holds a direction and fire down in thirty seconds.
printf '%s\r\n' 'setn 6, 0, 150, -32, 8' 'wait 90' 'setn 5, 0, 50, -32, 10' 'setn 5, 0, 251, -32, 10' \
    'wait 110' 'setn 4, 2, 80, -48, 14' 'wait 100' 'setn 6, 0, 150, -32, 8' 'wait 90' \
    'setn 5, 0, 50, -32, 10' 'setn 5, 0, 251, -32, 10' 'wait 110' 'setn 4, 2, 80, -48, 14' \
    'wait 100' 'setn 6, 0, 150, -32, 8' 'wait 2000' > "$tmp/share/korvane/stage1.scb"
"$BIN/korvane-sim" --export-pictures "$tmp/pics" >/dev/null

export SDL_AUDIODRIVER=dummy

# --- the X server -----------------------------------------------------------
. "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$tmp" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"

# --- helpers ------------------------------------------------------------------
W="" TOP=0
shot() { import -window "$W" "$tmp/$1.png"; }
# Pixels brighter than the threshold in a crop of the playfield: lit FILE W H X Y
lit() {
    convert "$tmp/$1.png" -crop "$2x$3+$4+$((TOP + $5))" +repage -colorspace gray -threshold 6% \
        -format '%[fx:round(mean*w*h)]' info:
}
# Pixels darker than the threshold (text on the grey score line): dark FILE W H X Y
dark() {
    convert "$tmp/$1.png" -crop "$2x$3+$4+$((TOP + $5))" +repage -colorspace gray -threshold 40% -negate \
        -format '%[fx:round(mean*w*h)]' info:
}
# Stars on the playfield, found by their own column of colours: the white
# head (row 6 of the star picture) under its two brightest tail rows.
stars() {
    convert "$tmp/$1.png" -crop "333x461+0+$TOP" +repage -depth 8 txt:- | awk -F'[,: ]+' '
        NR > 1 { c[$1 "," $2] = /#F8F8F8/ ? 3 : /#CFD6E7/ ? 2 : /#A3ABC0/ ? 1 : 0 }
        END { n = 0
              for (k in c) if (c[k] == 3) { split(k, p, ",")
                  if (c[p[1] "," p[2] - 1] == 2 && c[p[1] "," p[2] - 2] == 1) n++ }
              print n }'
}
# Pixels that differ between two crops: differ FILE-A FILE-B W H X Y
differ() {
    convert "$tmp/$1.png" -crop "$3x$4+$5+$((TOP + $6))" +repage "$tmp/a.png"
    convert "$tmp/$2.png" -crop "$3x$4+$5+$((TOP + $6))" +repage "$tmp/b.png"
    compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1 || true
}
# The PAUSED picture where the frame loop puts it, against the built-in one.
paused_diff() {
    convert "$tmp/$1.png" -crop "85x24+10+$((TOP + 431))" +repage "$tmp/p.png"
    compare -metric AE "$tmp/p.png" "$tmp/pics/picPaused.png" null: 2>&1 || true
}
alive() { kill -0 "$gpid" 2>/dev/null; }
focus() { xdotool windowfocus --sync "$W"; }
# The title comes after the logo zoom: look for its logo for up to twenty seconds.
title_shows() {
    for _ in $(seq 40); do
        shot "$1"
        [ "$(lit "$1" 333 240 0 80)" -gt 8000 ] && return 0
        sleep 0.5
    done
    return 1
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }

# --- start ------------------------------------------------------------------
"$tmp/bin/korvane" >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" &
gpid=$!
# Generous waits: a CI machine building and testing in parallel can be slow.
for _ in $(seq 600); do
    W=$(window_named '^Korvane\(仮\)$')
    [ -n "$W" ] && break
    alive || fail "korvane exited at start: $(cat "$tmp/stderr.txt")"
    sleep 0.1
done
[ -n "$W" ] || fail "no game window"
sleep 0.5
shot title
h=$(identify -format '%h' "$tmp/title.png")
TOP=$((h - 482))   # the menu bar's height: the playfield is the client area's top 333 x 461
[ "$(identify -format '%w' "$tmp/title.png")" = 333 ] || fail "window width $(identify -format '%w' "$tmp/title.png")"
[ "$TOP" -gt 0 ] || fail "no menu bar above the playfield (window height $h)"
title_shows title || fail "the title does not show: $(lit title 333 240 0 80) lit pixels where the logo is"

# --- play ---------------------------------------------------------------------
focus
xdotool key F2
sleep 1.5
shot start
xdotool keydown z
# Thirty seconds: five seconds each way, fire held throughout.
for dir in Left Right Left Right Left Right; do
    xdotool keydown $dir
    sleep 5
    xdotool keyup $dir
done
shot play
# A bullet that hits the ship shows one frame over a white playfield: look again after it.
for _ in 1 2 3 4 5; do [ "$(lit play 333 100 0 361)" -lt 30000 ] && break; sleep 0.2; shot play; done
xdotool keyup z
alive || fail "korvane ended during play: $(cat "$tmp/stderr.txt")"
ship=$(lit play 333 100 0 361)
stars=$(stars play)
text=$(dark play 86 19 120 463)
moved=$(differ start play 86 19 120 463)
echo "play: ship band $ship lit, $stars stars, score text $text dark, score changed in $moved pixels"
[ "$ship" -ge 100 ] || fail "no ship at the bottom of the playfield"
[ "$stars" -ge 8 ] || fail "only $stars of the twenty stars show"
[ "$text" -ge 40 ] || fail "the score line shows no text"
[ "$moved" -gt 0 ] || fail "the score did not change in thirty seconds of fire"
[ "$(paused_diff play)" != 0 ] || fail "PAUSED shows while playing"

# --- the settings dialog, from the keyboard, cancelled ---------------------------
xdotool key alt+o
sleep 0.5
xdotool key o
D=""
for _ in $(seq 200); do D=$(window_named '設定$'); [ -n "$D" ] && break; sleep 0.1; done
[ -n "$D" ] || fail "Alt+O, O did not open the settings dialog"
sleep 0.3
shot held1
sleep 1
shot held2
[ "$(differ held1 held2 333 461 0 0)" = 0 ] || fail "frames ran behind the settings dialog"
# Turn the first check box over, then cancel: nothing may stick.
xdotool key space
sleep 0.2
xdotool key Escape
for _ in $(seq 200); do [ -z "$(window_named '設定$')" ] && break; sleep 0.1; done
[ -z "$(window_named '設定$')" ] || fail "Escape did not close the settings dialog"
focus
sleep 1
shot after_dialog
[ "$(differ held2 after_dialog 333 461 0 0)" != 0 ] || fail "the game did not go on after the dialog"

# --- pause ------------------------------------------------------------------------
xdotool key F3
sleep 1
shot paused1
sleep 1
shot paused2
pd=$(paused_diff paused1)
echo "paused: $pd pixels differ from picPaused"
[ "$pd" = 0 ] || fail "the PAUSED picture does not show while paused ($pd pixels differ)"
[ "$(differ paused1 paused2 333 461 0 0)" = 0 ] || fail "the playfield moved while paused"

# --- reset --------------------------------------------------------------------------
xdotool key F8
title_shows reset || fail "F8 did not bring back the title"
ship=$(lit reset 333 100 0 361)
echo "reset: logo band $(lit reset 333 240 0 80) lit, ship band $ship lit"
[ "$ship" -lt 100 ] || fail "the ship is still there after F8"
[ "$(paused_diff reset)" != 0 ] || fail "PAUSED still shows after F8"

# --- the close box --------------------------------------------------------------------
"$XCLOSE" "$W"
for _ in $(seq 300); do alive || break; sleep 0.1; done
alive && fail "the close box did not end the game"
rc=0
wait "$gpid" || rc=$?
gpid=""
[ "$rc" = 0 ] || fail "korvane exited with $rc: $(cat "$tmp/stderr.txt")"

# --- the settings line ------------------------------------------------------------------
ini="$tmp/share/korvane/kavrin.ini"
[ -f "$ini" ] || fail "no kavrin.ini written"
line=$(cat "$ini")
echo "kavrin.ini: ${line%$'\r'}"
# The designed place and settings (the cancelled dialog changed nothing), the
# NORMAL high score from the game just played, music and sound, NORMAL, Auto.
[[ "$line" =~ ^1740,1800,1,1,1,1,1,1,19,0,0,0,[1-9][0-9]*,0,3,2,1,0$'\r'$ ]] || fail "settings line: $(od -c "$ini")"
[ "$(wc -l <"$ini")" = 1 ] || fail "more than one line in kavrin.ini"

# --- the game's replay: recorded in the data folder, played by the runner and in the window
kvr=$(ls "$tmp/data/korvane/replays/"*-NORMAL-*.kvr 2>/dev/null | head -1)
[ -n "$kvr" ] || fail "no replay in $tmp/data/korvane/replays: $(ls -R "$tmp/data" 2>&1)"
echo "replay: $(basename "$kvr"), $(wc -l <"$kvr") lines"
out=$("$BIN/korvane-sim" --folder "$tmp/share/korvane" --replay "$kvr") || fail "the runner's playback: $out"
echo "$out" | grep -q '^replay=ok ' || fail "the runner's playback: $out"
"$tmp/bin/korvane" --replay "$kvr" >"$tmp/stdout2.txt" 2>"$tmp/stderr2.txt" &
gpid=$!
W=""
for _ in $(seq 600); do
    W=$(window_named '^Korvane\(仮\) - リプレイ$')
    [ -n "$W" ] && break
    alive || fail "korvane --replay exited: $(cat "$tmp/stderr2.txt")"
    sleep 0.1
done
[ -n "$W" ] || fail "no window captioned as a replay"
"$XCLOSE" "$W"
for _ in $(seq 300); do alive || break; sleep 0.1; done
alive && fail "the close box did not end the playback"
wait "$gpid" || true
gpid=""
[ "$(ls "$tmp/data/korvane/replays/" | wc -l)" = 1 ] || fail "the playback recorded a game"
[ "$(cat "$ini")" = "$line" ] || fail "the playback changed kavrin.ini: $(cat "$ini")"
echo ok
