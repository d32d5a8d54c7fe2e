# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the desktop game under openbox on a private
# X server, after they define fail(). setup_game BIN copies the game into a
# scratch folder (tmp) with an empty stage 1, sets ini and view to its two
# settings files, exports the game's environment and cleans up at exit; the
# helpers below set xpid, wmpid, gpid and win.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
xpid="" wmpid="" gpid="" win=""

setup_game() {   # BIN_DIR
    tmp=$(mktemp -d)
    trap 'stop_all; rm -rf "$tmp"' EXIT
    mkdir -p "$tmp/bin" "$tmp/share/korvane" "$tmp/run" "$tmp/config"
    chmod 700 "$tmp/run"
    cp "$1/korvane" "$tmp/bin/"
    : > "$tmp/share/korvane/stage1.scb"
    ini="$tmp/share/korvane/kavrin.ini" view="$tmp/share/korvane/kavrin-view.ini"
    export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
    unset WAYLAND_DISPLAY
}

stop_x() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    [ -n "$xpid" ] && wait "$xpid" 2>/dev/null || true
    wmpid="" xpid=""
}

stop_all() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null || true
    stop_x
}

start_desktop() {   # WxH
    stop_x
    mkdir -p "$tmp/x"
    start_xvfb "$tmp/x" "$1" || fail "Xvfb did not start: $(cat "$tmp/x/xvfb.log")"
    openbox >"$tmp/openbox.log" 2>&1 &
    wmpid=$!
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
    wmctrl -m >/dev/null 2>&1 || fail "openbox did not start on $DISPLAY: $(cat "$tmp/openbox.log") / $(cat "$tmp/x/xvfb.log")"
}

set_line() { printf '%s,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0\r\n' "$1" > "$ini"; }
place() { cut -d, -f1,2 "$ini"; }

# Starts the game (arguments passed on) and sets win to its window once shown.
start_game() {
    "$tmp/bin/korvane" "$@" >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" &
    gpid=$!
    win=""
    for _ in $(seq 300); do
        win=$(xdotool search --onlyvisible --name '^Korvane\(仮\)$' 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        kill -0 "$gpid" 2>/dev/null || fail "korvane exited at start: $(cat "$tmp/stderr.txt")"
        sleep 0.1
    done
    [ -n "$win" ] || fail "no game window"
    sleep 1.5   # framed by the window manager, a few frames drawn
}

# Closes the window as its close box does and waits for the game to end.
close_game() {
    wmctrl -i -c "$win"
    for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$gpid" 2>/dev/null && fail "the close box did not end the game"
    wait "$gpid" || fail "korvane exited with $?"
    gpid=""
}

# The frame's rectangle on the screen: x y w h (the client grown by the frame extents).
frame_rect() {
    local x y w h l r t b
    x=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$win" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$win" | awk '/Height:/ {print $2}')
    read -r l r t b < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Keys to the game window, as a player types them (shortcuts included), then
# a moment for the window manager to follow.
keys() {
    xdotool windowfocus --sync "$win"
    xdotool key --delay 300 "$@"
    sleep 1
}
