#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the window stands under openbox, on three screen sizes, as a player
# meets it: at 1x, 2x, 3x and fit the frame comes up wholly on the screen,
# comes back to the same place after fullscreen and after a restart, and the
# zoom chosen is kept in the file even where the screen holds only a smaller
# one; 1x, 2x and back to 1x returns to the place the player left; a window
# left partly off the left or right edge, its title bar in reach, comes back
# there unchanged, also after a fullscreen start.
# Usage: desktop_placement.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
BIN=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

for tool in Xvfb openbox wmctrl xdotool xprop xwininfo; do
    command -v $tool >/dev/null || skip "$tool is not installed"
done
[ -x "$BIN/korvane" ] || skip "the desktop game is not built (KORVANE_DESKTOP=OFF)"

. "$(dirname "$0")/lib/openbox.sh"
setup_game "$BIN"
zoom_saved() { tr -d '\r' < "$view" | sed -n 's/^zoom=//p'; }
# Waits up to five seconds for the frame to be "X Y W H" (a loaded machine
# can be slow to follow); false if it never is.
frame_becomes() {
    for _ in $(seq 50); do
        [ "$(frame_rect)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# A View menu item by its access key.
view_item() { keys alt+v "$1"; }

# --- every zoom on every screen: on it, after fullscreen, after a restart ---
for size in 1024x768 1280x1024 3840x2160; do
    start_desktop "$size"
    W=${size%x*} H=${size#*x}
    for zoom in 1 2 3 fit; do
        what="$size at zoom $zoom"
        set_line 1740,1800
        printf 'zoom=%s\r\n' "$zoom" > "$view"
        start_game
        read -r fx fy fw fh < <(frame_rect)
        [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$W" ] && [ $((fy + fh)) -le "$H" ] ||
            fail "$what: frame at $fx,$fy ${fw}x$fh, not wholly on the screen"
        # The usual place, moved up only as far as the frame's foot must.
        want_y=$(( 120 + fh <= H ? 120 : H - fh ))
        [ "$fx,$fy" = "116,$want_y" ] || fail "$what: frame at $fx,$fy, not at 116,$want_y"
        keys alt+Return
        frame_becomes "0 0 $W $H" || fail "$what: fullscreen is $(frame_rect)"
        keys alt+Return
        frame_becomes "$fx $fy $fw $fh" || fail "$what: back from fullscreen at $(frame_rect), not $fx $fy $fw $fh"
        close_game
        [ "$(place)" = "$((fx * 15)),$((fy * 15))" ] || fail "$what: saved $(place) for a frame at $fx,$fy"
        [ "$(zoom_saved)" = "$zoom" ] || fail "$what: the zoom chosen became $(zoom_saved)"
        start_game
        frame_becomes "$fx $fy $fw $fh" || fail "$what: restarted at $(frame_rect), not $fx $fy $fw $fh"
        close_game
        [ "$(zoom_saved)" = "$zoom" ] || fail "$what: the zoom chosen became $(zoom_saved) after a restart"
        echo "ok: $what: frame $fx,$fy ${fw}x$fh, the same after fullscreen and a restart"
    done
done

# --- 1x, 2x, back to 1x: where the player left it ---------------------------
start_desktop 1280x1024
set_line 1740,1800
printf 'zoom=1\r\n' > "$view"
start_game
first=$(frame_rect)
view_item 2
read -r _ y2 _ h2 < <(frame_rect)
[ $((y2 + h2)) -le 1024 ] || fail "2x runs off the screen's foot: $(frame_rect)"
view_item 1
frame_becomes "$first" || fail "back at 1x: $(frame_rect), not where it was ($first)"
close_game
[ "$(place)" = "1740,1800" ] || fail "1x, 2x and 1x saved $(place)"
echo "ok: 2x moves the frame up, 1x brings it back"

# --- partly off the left or right edge, the title bar in reach --------------
for x in -20 -50 $((1280 - 335 + 180)); do
    set_line "$((x * 15)),1800"
    start_game
    read -r fx fy _ < <(frame_rect)
    [ "$fx,$fy" = "$x,120" ] || fail "left at x=$x: came back at $fx,$fy"
    close_game
    [ "$(place)" = "$((x * 15)),1800" ] || fail "left at x=$x: saved $(place)"
done
# Started fullscreen at 2x, it leaves fullscreen for the same place as a
# windowed start at 2x: the side-to-side place kept, the foot on the screen.
set_line -750,1800
printf 'zoom=2\r\n' > "$view"
start_game --fullscreen
keys alt+Return
# (The menu bar's height, and so the frame's, depends on the fonts installed.)
left_at_foot() {
    for _ in $(seq 50); do
        read -r lx ly lw lh < <(frame_rect)
        [ "$lx $lw" = "-50 668" ] && [ $((ly + lh)) -eq 1024 ] && return 0
        sleep 0.1
    done
    return 1
}
left_at_foot || fail "started fullscreen at 2x, left it for $(frame_rect)"
close_game
echo "ok: a frame partly off the left or right edge comes back unchanged"
