#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole pixels and fill, upright and turned, on the screens players have
# (1280x800, 1366x768, 1920x1080, 1440x2560 portrait, 3840x2160) under
# openbox, windowed and fullscreen, measured from a grab of the root window:
# the score line's ground gives the picture's place and scale, and then
# - the picture with its score line lies on the screen (and in the window),
#   nothing drawn outside it, the frame wholly on the screen (windowed at
#   the largest zoom that fits, turned or not);
# - filling, it covers at least 95 % of the limiting side of the screen, or
#   of a window the player made larger, its aspect kept (1366x768 fullscreen:
#   about 768 lines tall); turned, it is wider than tall;
# - whole pixels, it is a whole multiple of 333 x 482;
# - sharp: across every star (one game pixel wide) at most one blended line
#   on each side, one colour in between.
# Usage: desktop_scaling.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
BIN=$1
MEASURE=$BIN/../tests/grab_measure
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

for tool in Xvfb openbox wmctrl xdotool xprop xwininfo import convert; do
    command -v $tool >/dev/null || skip "$tool is not installed"
done
[ -x "$BIN/korvane" ] || skip "the desktop game is not built (KORVANE_DESKTOP=OFF)"
[ -x "$MEASURE" ] || skip "grab_measure is not built"

. "$(dirname "$0")/lib/openbox.sh"
setup_game "$BIN"

# The window's inside on the screen: x y w h.
client_rect() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
grab() { import -window root "$tmp/grab.png" && convert "$tmp/grab.png" "ppm:$1"; }
# Whether the numbers hold: holds EXPR [VAR=VALUE ...] (awk).
holds() {
    local e=$1 v=(); shift
    for a in "$@"; do v+=(-v "$a"); done
    awk "${v[@]}" "BEGIN { exit !($e) }" </dev/null
}

# screen, windowed or fullscreen, scale, rotate
cases=(
    "1280x800 full fill 0" "1280x800 win whole 90" "1280x800 full fill 270"
    "1366x768 full fill 0" "1366x768 full fill 90" "1366x768 win fill 0" "1366x768 full whole 0"
    "1920x1080 full fill 0" "1920x1080 win fill 90" "1920x1080 full whole 270"
    "1440x2560 full fill 0" "1440x2560 full fill 90" "1440x2560 win fill 270"
    "3840x2160 full fill 270" "3840x2160 win whole 0" "3840x2160 full fill 0"
)
screen=""
for c in "${cases[@]}"; do
    read -r size how scale turn <<<"$c"
    what="$size $how $scale rotate=$turn"
    W=${size%x*} H=${size#*x}
    [ "$size" = "$screen" ] || { start_desktop "$size"; screen=$size; }
    set_line 1740,1800
    # Windowed at the largest zoom the screen holds (3x asked for).
    if [ "$how" = win ]; then printf 'zoom=3\r\n' > "$view"; else : > "$view"; fi
    if [ "$how" = full ]; then start_game --fullscreen --scale "$scale" --rotate "$turn"
    else start_game --windowed --scale "$scale" --rotate "$turn"; fi
    if [ "$how" = win ] && [ "$scale" = fill ]; then
        # The player makes the window larger: the picture follows.
        xdotool windowsize "$win" $((W * 3 / 4)) $((H * 3 / 4))
        sleep 1
    fi
    # A game started: stars and the ship, no title logo to measure across.
    keys F2
    sleep 2
    read -r fx fy fw fh < <(frame_rect)
    if [ "$how" = win ]; then
        holds "$fx >= 0 && $fy >= 0 && $fx + $fw <= $W && $fy + $fh <= $H" ||
            fail "$what: the frame at $fx,$fy ${fw}x$fh leaves the screen"
    fi
    grab "$tmp/a.ppm"
    read -r ax ay aw ah < <(client_rect)
    # Below the menu bar (none in fullscreen).
    bar=$("$MEASURE" bar "$tmp/a.ppm" "$ax" "$ay" "$aw" "$ah")
    ay=$((ay + bar)) ah=$((ah - bar))
    read -r rx ry rw rh < <("$MEASURE" ground "$tmp/a.ppm" "$ax" "$ay" "$aw" "$ah" "$([ "$turn" = 0 ] || echo turned)") || true
    [ -n "${rh:-}" ] || fail "$what: no score line found in $ax,$ay ${aw}x$ah"
    # The picture beside the score line as, upright, it is above it.
    case $turn in
        0) len=$rw thick=$rh; pw=$rw ph=$(( (rw * 461 + 166) / 333 )); px=$rx py=$((ry - ph)) ;;
        90) len=$rh thick=$rw; ph=$rh pw=$(( (rh * 461 + 166) / 333 )); px=$((rx + rw)) py=$ry ;;
        270) len=$rh thick=$rw; ph=$rh pw=$(( (rh * 461 + 166) / 333 )); px=$((rx - pw)) py=$ry ;;
    esac
    cx=$(( px < rx ? px : rx )) cy=$(( py < ry ? py : ry ))
    cw=$(( turn == 0 ? pw : pw + rw )) ch=$(( turn == 0 ? ph + rh : ph ))
    f=$(awk -v l="$len" 'BEGIN { printf "%.4f", l / 333 }')
    holds "t >= l * 21 / 333 - 2 && t <= l * 21 / 333 + 2" t="$thick" l="$len" ||
        fail "$what: a score line $len long is $thick thick, not at the picture's scale"
    holds "$cx >= $ax && $cy >= $ay && $cx + $cw <= $ax + $aw && $cy + $ch <= $ay + $ah" ||
        fail "$what: the picture ${cw}x$ch at $cx,$cy is not inside $ax,$ay ${aw}x$ah"
    read -r lx ly lw lh < <("$MEASURE" lit "$tmp/a.ppm" "$ax" "$ay" "$aw" "$ah")
    holds "$lx >= $cx - 1 && $ly >= $cy - 1 && $lx + $lw <= $cx + $cw + 1 && $ly + $lh <= $cy + $ch + 1" ||
        fail "$what: drawn at $lx,$ly ${lw}x$lh, outside the picture ${cw}x$ch at $cx,$cy"
    if [ "$turn" = 0 ]; then holds "$ch > $cw" || fail "$what: upright ${cw}x$ch is not taller than wide"
    else holds "$cw > $ch" || fail "$what: turned ${cw}x$ch is not wider than tall"; fi
    if [ "$scale" = fill ]; then
        holds "c / a >= 0.95 || d / b >= 0.95" c="$cw" a="$aw" d="$ch" b="$ah" ||
            fail "$what: ${cw}x$ch covers too little of ${aw}x$ah"
    else
        [ $((len % 333)) = 0 ] || fail "$what: whole pixels, but the score line is $len long"
    fi
    if [ "$size $how $scale $turn" = "1366x768 full fill 0" ]; then
        holds "$ch >= 760 && $ch <= 768 && $cw >= 525 && $cw <= 535" || fail "$what: ${cw}x$ch, not about 531x768"
    fi
    # Sharp: the stars across the upper half of the picture (turned, the
    # grab is transposed so that they stand upright).
    if [ "$turn" = 0 ]; then sx=$px sy=$py sw=$pw sh=$((ph / 2)); file=$tmp/a.ppm
    else
        convert "$tmp/a.ppm" -transpose "ppm:$tmp/t.ppm"; file=$tmp/t.ppm
        sx=$py sw=$ph sh=$((pw / 2))
        sy=$(( turn == 90 ? px + pw - sh : px ))
    fi
    read -r _ runs _ bad < <("$MEASURE" sharp "$file" "$sx" "$sy" "$sw" "$sh" "$f")
    holds "$runs >= 20 && $bad * 20 <= $runs" ||
        fail "$what: of $runs widths across the stars $bad are blurred or uneven (scale $f)"
    close_game
    grep -q "^scale=" "$view" && fail "$what: --scale for one run was written to the view file"
    echo "ok: $what: ${cw}x$ch at $cx,$cy (scale $f), $runs star widths sharp"
done
