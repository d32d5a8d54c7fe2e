#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a native Wayland client under weston's headless backend, its
# desktop shell drawing a panel: start, F2, a few seconds of play, zoom 2x,
# fullscreen and back, Exit through the Game menu (all driven by
# session_drive), then the settings: the window place read at start-up
# written back as it was (Wayland tells a client nothing of its place), the
# zoom remembered. On 1280x1024 the panel leaves too little room for 2x
# (its frame is taller than the free 992 rows), which is then greyed out;
# on 1280x1200 2x is used.
# Usage: desktop_wayland.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1
DRIVE="$BIN/../tests/session_drive"
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

command -v weston >/dev/null || skip "weston is not installed"
[ -x "$DRIVE" ] || skip "the desktop game is not built (KORVANE_DESKTOP=OFF)"
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || skip "qt6-wayland is not installed"

tmp=$(mktemp -d)
wpid=""
stop_weston() {
    [ -n "$wpid" ] && kill "$wpid" 2>/dev/null || true
    [ -n "$wpid" ] && wait "$wpid" 2>/dev/null || true
    wpid=""
}
trap 'stop_weston; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/run" "$tmp/config"
chmod 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
unset DISPLAY

# A place that is not the designed one, so that writing back anything else shows.
line='1500,600,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0'

for run in "1280x1024 1 1" "1280x1200 2 2"; do
    read -r size limit zoom <<<"$run"
    socket="korvane-$$-$size"
    weston --backend=headless-backend.so --socket="$socket" --width="${size%x*}" --height="${size#*x}" \
        --idle-time=0 >"$tmp/weston.log" 2>&1 &
    wpid=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(cat "$tmp/weston.log")"
    game="$tmp/game-$size"
    mkdir -p "$game"
    printf '%s\r\n' "$line" > "$game/kavrin.ini"
    : > "$game/stage1.scb"
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=dummy \
        timeout 60 "$DRIVE" "$game" "$limit" >"$tmp/drive.txt" 2>"$tmp/stderr.txt" || {
        cat "$tmp/drive.txt"
        grep -v '^ALSA' "$tmp/stderr.txt" >&2 || true
        fail "the session under Wayland on $size"
    }
    stop_weston
    sed "s/^/$size: /" "$tmp/drive.txt"
    grep -q '^platform wayland' "$tmp/drive.txt" || fail "the game did not run as a Wayland client"
    [ "$(cat "$game/kavrin.ini")" = "$line"$'\r' ] || fail "$size: settings line: $(cat "$game/kavrin.ini")"
    grep -q "^zoom=$zoom" "$game/kavrin-view.ini" || fail "$size: zoom not remembered: $(cat "$game/kavrin-view.ini")"
    grep -q '^fullscreen=0' "$game/kavrin-view.ini" || fail "$size: fullscreen left on: $(cat "$game/kavrin-view.ini")"
done
echo "ok"
