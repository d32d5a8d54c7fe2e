# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the desktop game: how they fail and skip, and
# the game in a temporary folder of its own, so that no settings, replays or
# screenshots of the user's are read or touched.
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# desktop_test BIN TOOL...: skips unless every TOOL and the desktop game in BIN
# are there; makes the folder $tmp, and at exit kills the game ($gpid), the
# window manager ($wmpid) and the X server ($xpid) and removes $tmp.
desktop_test() {
    local bin=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [ -x "$bin/korvane" ] || skip "the desktop game is not built (KORVANE_DESKTOP=OFF)"
    tmp=$(mktemp -d)
    xpid="" wmpid="" gpid=""
    trap desktop_test_end EXIT
}
desktop_test_end() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null || true
    for p in $wmpid $xpid; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
    rm -rf "$tmp" || true
}

# game_folder DIR BIN DATA: DIR/bin/korvane and its program folder
# DIR/share/korvane (a copy of DATA, without a kavrin.ini), with the XDG
# runtime, config, data, cache and pictures folders inside DIR, exported.
game_folder() {
    local dir=$1 bin=$2 data=$3
    mkdir -p "$dir/bin" "$dir/share/korvane" "$dir/run" "$dir/config" "$dir/data" "$dir/pictures"
    chmod 700 "$dir/run"
    cp "$bin/korvane" "$dir/bin/"
    cp -r "$data"/* "$dir/share/korvane/"
    rm -f "$dir/share/korvane/kavrin.ini"
    export XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" \
        XDG_PICTURES_DIR="$dir/pictures"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# game_window PID WHAT ERRFILE: prints the id of the game's window once it
# shows (within 20 s); fails, with the game's stderr, when the game ends first
# or no window comes. Use as w=$(game_window ...) || exit 1.
game_window() {
    local pid=$1 what=$2 err=$3 w=""
    for _ in $(seq 200); do
        w=$(xdotool search --onlyvisible --name '^Korvane\(仮\)$' 2>/dev/null | head -1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || fail "korvane exited at start ($what): $(cat "$err")"
        sleep 0.1
    done
    fail "no game window ($what): it waits on something"
}
