#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window under a real X window manager (openbox on Xvfb), as a player's
# desktop has it: the frame stays where it was left over five restarts at
# every zoom; a place whose title bar would be off the screen (as a Wayland
# session once wrote) is corrected; 2x on a 1280x1024 screen keeps the whole
# frame on it; no maximise action is offered; fullscreen shows the playfield
# at the largest whole scale, centred on black, on two screen sizes, is
# remembered, and is left by the menus the pointer opens at the top edge.
# Usage: desktop_openbox.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

for tool in Xvfb openbox wmctrl xdotool xprop xwininfo convert; do
    command -v $tool >/dev/null || skip "$tool is not installed"
done
[ -x "$BIN/korvane" ] || skip "the desktop game is not built (KORVANE_DESKTOP=OFF)"

. "$(dirname "$0")/lib/openbox.sh"
setup_game "$BIN"

# Mean brightness (0..1) of a crop of the screen: mean W H X Y FILE
mean() { convert "$5" -crop "$1x$2+$3+$4" +repage -colorspace gray -format '%[fx:mean]' info:; }
dark() { awk -v m="$1" 'BEGIN { exit !(m < 0.02) }'; }
light() { awk -v m="$1" 'BEGIN { exit !(m > 0.5) }'; }

# --- the place survives restarts at every zoom ------------------------------
start_desktop 3840x2160
for zoom in 1 2 3 fit; do
    set_line 1500,600
    printf 'zoom=%s\r\n' "$zoom" > "$view"
    for cycle in 1 2 3 4 5; do
        start_game
        close_game
        [ "$(place)" = "1500,600" ] || fail "zoom $zoom, restart $cycle: the place went to $(place)"
    done
done
echo "ok: five restarts at 1x, 2x, 3x and fit leave the place as it was"

# --- title bar off the screen: the usual place ------------------------------
printf 'zoom=1\r\n' > "$view"
for bad in -45,-450 -150,-45 57000,600; do
    set_line "$bad"
    start_game
    read -r fx fy fw fh < <(frame_rect)
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le 3840 ] ||
        fail "saved $bad: frame at $fx,$fy ${fw}x$fh, its title bar not all on the screen"
    close_game
    [ "$(place)" != "$bad" ] || fail "saved $bad written back unchanged"
done
echo "ok: a place with the title bar off the screen is corrected"

# --- 2x on 1280x1024: the whole frame on the screen; no maximise ------------
start_desktop 1280x1024
set_line 1740,1800
printf 'zoom=2\r\n' > "$view"
start_game
read -r fx fy fw fh < <(frame_rect)
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le 1280 ] && [ $((fy + fh)) -le 1024 ] ||
    fail "2x frame at $fx,$fy ${fw}x$fh on 1280x1024"
actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
case "$actions" in *MAXIMIZE*) fail "the window manager offers: $actions" ;; esac
close_game
echo "ok: 2x fits 1280x1024 ($fx,$fy ${fw}x$fh), no maximise"

# --- fullscreen on two screen sizes -----------------------------------------
for size in 1280x1024 1920x1080; do
    start_desktop "$size"
    W=${size%x*} H=${size#*x}
    set_line 1740,1800
    printf 'zoom=1\r\n' > "$view"
    start_game --fullscreen
    import -window root "$tmp/full.png"
    close_game
    s=$(( W / 333 < H / 461 ? W / 333 : H / 461 ))
    pw=$((333 * s)) ph=$((461 * s)) x0=$(( (W - 333 * s) / 2 )) y0=$(( (H - 461 * s) / 2 ))
    row=$((21 * s))
    # The score line sits under the playfield, in the black margin when there is room.
    ry=$(( y0 + ph + row <= H ? y0 + ph : H - row ))
    m=$(mean "$x0" "$H" 0 0 "$tmp/full.png"); dark "$m" || fail "$size: left margin not black ($m)"
    m=$(mean "$x0" "$H" $((x0 + pw)) 0 "$tmp/full.png"); dark "$m" || fail "$size: right margin not black ($m)"
    [ "$y0" -gt 0 ] && { m=$(mean "$pw" "$y0" "$x0" 0 "$tmp/full.png"); dark "$m" || fail "$size: top margin ($m)"; }
    m=$(mean $((pw - 130 * s)) $((row - 4 * s)) $((x0 + 2 * s)) $((ry + 2 * s)) "$tmp/full.png")
    light "$m" || fail "$size: no score line at $x0,$ry at scale $s ($m)"
    m=$(mean "$pw" 2 "$x0" $((ry - 3)) "$tmp/full.png"); dark "$m" || fail "$size: the playfield is not ${pw}x$ph at $x0,$y0 ($m)"
    grep -q '^fullscreen=1' "$view" || fail "fullscreen not remembered"
    echo "ok: fullscreen on $size at scale $s, centred"
done
# Remembered, and --windowed overrides it.
start_game
[ "$(xwininfo -id "$win" | awk '/Width:/ {print $2}')" = 1920 ] || fail "fullscreen not taken up again"
# The way out with the mouse: pushed against the top edge, the menus open;
# 表示 → 全画面表示 by their access keys leaves fullscreen.
xdotool windowfocus --sync "$win"
xdotool mousemove 600 400
sleep 0.5
xdotool mousemove 600 0
sleep 0.8
xdotool key --delay 300 v u
sleep 1
[ "$(xwininfo -id "$win" | awk '/Width:/ {print $2}')" = 333 ] || fail "the menus at the top edge did not end fullscreen"
close_game
grep -q '^fullscreen=0' "$view" || fail "left by the top edge's menus, fullscreen stayed on"
sed -i 's/^fullscreen=0/fullscreen=1/' "$view"   # for --windowed to override
start_game --windowed
[ "$(xwininfo -id "$win" | awk '/Width:/ {print $2}')" = 333 ] || fail "--windowed did not start windowed"
close_game
grep -q '^fullscreen=0' "$view" || fail "windowed not remembered"
[ "$(place)" = "1740,1800" ] || fail "the windowed place after fullscreen: $(place)"
echo "ok"
