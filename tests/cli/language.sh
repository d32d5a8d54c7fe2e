#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop game's language at start: --lang for one run, else the choice
# kept in kavrin-view.ini, else Japanese; a wrong --lang is refused. Read from
# the window's caption on a real X server, in a temporary program folder.
# Usage: language.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
BIN=$1 DATA=$2
. "$(dirname "$0")/lib/game_folder.sh"

desktop_test "$BIN" Xvfb xdotool

game_folder "$tmp" "$BIN" "$DATA"
rm -f "$tmp/share/korvane/kavrin-view.ini"
view="$tmp/share/korvane/kavrin-view.ini"
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

# A wrong --lang: refused before any window opens.
rc=0
QT_QPA_PLATFORM=offscreen "$tmp/bin/korvane" --lang fr >/dev/null 2>"$tmp/stderr.txt" || rc=$?
[ "$rc" = 2 ] || fail "--lang fr exited with $rc"
grep -q -- "--lang" "$tmp/stderr.txt" || fail "--lang fr said: $(cat "$tmp/stderr.txt")"

unset QT_QPA_PLATFORM
. "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$tmp" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"

# Starts the game with the arguments given and waits for a window with the
# caption given; ends it again with SIGTERM.
expect_caption() {   # caption-regex args...
    local caption=$1
    shift
    "$tmp/bin/korvane" "$@" >/dev/null 2>"$tmp/stderr.txt" &
    gpid=$!
    local w=""
    for _ in $(seq 150); do
        w=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -1 || true)
        [ -n "$w" ] && break
        kill -0 "$gpid" 2>/dev/null || fail "korvane $* exited at start: $(cat "$tmp/stderr.txt")"
        sleep 0.1
    done
    [ -n "$w" ] || fail "korvane $*: no window captioned $caption"
    kill -TERM "$gpid"
    wait "$gpid" || fail "korvane $* did not end cleanly on SIGTERM"
    gpid=""
    echo "korvane $*: $caption"
}

english='^Korvane$' japanese='^Korvane\(仮\)$'
expect_caption "$japanese"                    # nothing chosen: the game's own
expect_caption "$english" --lang en
grep -q '^lang=' "$view" 2>/dev/null && fail "--lang was saved: $(cat "$view")"
printf 'zoom=1\nlang=en\n' > "$view"
expect_caption "$english"                     # the saved choice
expect_caption "$japanese" --lang=ja          # the command line over it
tr -d '\r' < "$view" | grep -qx 'lang=en' || fail "the saved choice changed: $(cat "$view")"
echo ok
