#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop game among odd files on a real X server: pipes by the names of
# its key map and pad mappings (it must not wait on them), a kavrin.ini kept
# as a link in a dotfiles folder (written through, the link kept), a
# temporary left by a save that was killed (removed), and a program folder
# that others can write into (not used for the settings, and said).
# Usage: desktop_odd_files.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
BIN=$1 DATA=$2
. "$(dirname "$0")/lib/game_folder.sh"

desktop_test "$BIN" Xvfb xdotool

game_folder "$tmp" "$BIN" "$DATA"
pf="$tmp/share/korvane"
. "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$tmp" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"

# Starts the game, waits for its window, ends it with SIGTERM (which saves).
run_and_term() {   # what
    "$tmp/bin/korvane" >"$tmp/stdout.txt" 2>"$tmp/stderr.txt" &
    gpid=$!
    local w
    w=$(game_window "$gpid" "$1" "$tmp/stderr.txt") || exit 1
    sleep 0.5
    kill -TERM "$gpid"
    for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$gpid" 2>/dev/null && fail "korvane did not end on SIGTERM ($1)"
    local rc=0
    wait "$gpid" || rc=$?
    gpid=""
    [ "$rc" = 0 ] || fail "korvane exited with $rc ($1): $(cat "$tmp/stderr.txt")"
}

mkfifo "$pf/kavrin-keys.ini" "$pf/gamecontrollerdb.txt"
mkdir "$tmp/dotfiles"
printf '%s\r\n' '1740,1800,1,1,1,1,1,1,7,0,0,0,0,0,3,2,1,0' > "$tmp/dotfiles/kavrin.ini"
ln -s "$tmp/dotfiles/kavrin.ini" "$pf/kavrin.ini"
printf 'half a line' > "$pf/kavrin.ini.tmp12345"
touch -d '2020-01-01' "$pf/kavrin.ini.tmp12345"
printf 'mine' > "$pf/kavrin.ini.tmpfile"
run_and_term "pipes, a link, a stale temporary"
[ -L "$pf/kavrin.ini" ] || fail "kavrin.ini is no longer a link: $(ls -l "$pf")"
line=$(tr -d '\r' < "$tmp/dotfiles/kavrin.ini")
[ "$(echo "$line" | cut -d, -f9)" = 7 ] || fail "the settings read through the link were lost: $line"
[ "$(echo "$line" | tr ',' '\n' | wc -l)" = 18 ] || fail "the file the link names was not written anew: $line"
[ ! -e "$pf/kavrin.ini.tmp12345" ] || fail "a stale temporary was left"
[ -e "$pf/kavrin.ini.tmpfile" ] || fail "a file that is no temporary of ours was removed"
[ -p "$pf/kavrin-keys.ini" ] && [ -p "$pf/gamecontrollerdb.txt" ] || fail "the pipes were replaced"

# A program folder others can write into: the settings go to the config
# folder, with one line saying so, and nothing is written beside the program.
rm -f "$pf/kavrin.ini" "$pf/kavrin-keys.ini" "$pf/gamecontrollerdb.txt" "$pf/kavrin-view.ini"
chmod 0777 "$pf"
run_and_term "a shared program folder"
[ ! -e "$pf/kavrin.ini" ] && [ ! -e "$pf/kavrin-view.ini" ] || fail "settings written into a shared folder: $(ls "$pf")"
[ -f "$tmp/config/korvane/kavrin.ini" ] || fail "no settings in the config folder: $(ls -R "$tmp/config")"
[ "$(grep -c 'can be written by other users' "$tmp/stderr.txt")" = 1 ] ||
    fail "the shared folder was not said once: $(cat "$tmp/stderr.txt")"
echo ok
