#!/usr/bin/env bash
# The game as a native Wayland client under weston's headless backend: start,
# F2, a few seconds of play, zoom 2x, fullscreen and back, Exit through the
# Game menu (all driven by session_drive), then the settings: the window
# place read at start-up written back as it was (Wayland tells a client
# nothing of its place), the zoom remembered.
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
cleanup() {
    [ -n "$wpid" ] && kill "$wpid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/run" "$tmp/game" "$tmp/config"
chmod 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config"
unset DISPLAY

socket="korvane-$$"
weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 --idle-time=0 \
    >"$tmp/weston.log" 2>&1 &
wpid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(cat "$tmp/weston.log")"

# A place that is not the designed one, so that writing back anything else shows.
line='1500,600,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0'
printf '%s\r\n' "$line" > "$tmp/game/kavrin.ini"
: > "$tmp/game/stage1.scb"
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=dummy \
    timeout 60 "$DRIVE" "$tmp/game" >"$tmp/drive.txt" 2>"$tmp/stderr.txt" || {
    cat "$tmp/drive.txt"
    grep -v '^ALSA' "$tmp/stderr.txt" >&2 || true
    fail "the session under Wayland"
}
cat "$tmp/drive.txt"
grep -q '^platform wayland' "$tmp/drive.txt" || fail "the game did not run as a Wayland client"
[ "$(cat "$tmp/game/kavrin.ini")" = "$line"$'\r' ] || fail "settings line: $(cat "$tmp/game/kavrin.ini")"
grep -q '^zoom=2' "$tmp/game/kavrin-view.ini" || fail "zoom not remembered: $(cat "$tmp/game/kavrin-view.ini")"
grep -q '^fullscreen=0' "$tmp/game/kavrin-view.ini" || fail "fullscreen left on: $(cat "$tmp/game/kavrin-view.ini")"
echo "ok"
