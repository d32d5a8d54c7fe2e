#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game: cmake --install into a temporary prefix, the desktop
# files checked with the desktop's own validators, then the installed game run
# with the build tree hidden, from a writable and from a read-only program
# folder.
# Usage: install.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
BIN=$(cd "$1" && pwd)
DATA=$(cd "$2" && pwd)
BUILD=$(cd "$BIN/.." && pwd)
ID=io.github.korvane.Korvane
# Settings unlike the designed ones in every field that can differ, so a line
# written back unchanged shows it was read from the file (HARD, Manual, music
# only, digest play of stage 4, the joystick on).
# The layout this build installs (GNUInstallDirs' bindir, the program folder),
# from its cache: a packager's build has games/ and share/games/korvane.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
BINDIR=$(cached CMAKE_INSTALL_BINDIR)
DATADIR=$(cached KORVANE_DATA_DIR)
case "$DATADIR" in /*) echo "skipped: an absolute program folder ($DATADIR) is not installed under a test prefix"; exit 77 ;; esac
SEEDED='1740,1800,0,1,0,1,0,1,7,1,3,111,222,333,1,4,2,1'
CHANGED='1740,1800,1,1,1,1,1,1,19,0,0,444,555,666,3,1,1,0'

fail() { echo "FAIL: $*"; exit 1; }

# Width and height of a PNG from its header: "W H".
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# Runs the installed desktop game for a few seconds, then ends it as the
# session would (SIGTERM): it must still be running by then and end cleanly.
run_game() {
    local log=$1
    (cd / && exec "$PREFIX/$BINDIR/korvane") >"$log" 2>&1 &
    local pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; cat "$log"; fail "the installed game ended by itself"; }
    kill -TERM "$pid"
    local rc=0
    wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || { cat "$log"; fail "the installed game exited with $rc after SIGTERM"; }
}

# Inside a mount namespace of its own (MODE ns) what this process sees of the
# file system can change without any other test noticing. Without one (MODE
# plain) the build tree stays in sight and only what needs no mount is checked.
if [ "${4:-}" = "--inner" ]; then
    MODE=$5 WORK=$6
    PREFIX=$WORK/prefix
    FOLDER=$PREFIX/$DATADIR

    if [ "$MODE" = ns ]; then
        # A game run from the build tree leaves its settings in the build
        # tree's program folder; they must not be installed.
        cp -R --preserve=mode,timestamps "$DATA" "$WORK/build-folder"
        printf '%s\r\n' "$SEEDED" > "$WORK/build-folder/kavrin.ini"
        echo 'zoom=2' > "$WORK/build-folder/kavrin-view.ini"
        mount --bind "$WORK/build-folder" "$DATA"
    fi
    cmake --install "$BUILD" --prefix "$PREFIX" > "$WORK/install.log"
    for f in "$FOLDER"/kavrin*.ini; do
        [ -e "$f" ] && fail "the build tree's settings were installed: $f"
    done

    if [ "$MODE" = ns ]; then
        # From here on there is no build tree.
        mount -t tmpfs none "$BUILD"
        [ -z "$(ls -A "$BUILD")" ] || fail "the build tree is still visible"
    else
        echo "note: no mount namespace here; the build tree stays in sight"
    fi

    for exe in "$PREFIX"/$BINDIR/*; do
        if ldd "$exe" | grep -q 'not found'; then
            ldd "$exe"
            fail "$(basename "$exe") misses a runtime library"
        fi
        if readelf -d "$exe" | grep -E 'RPATH|RUNPATH' | grep -qF "$BUILD"; then
            fail "$(basename "$exe") still looks for libraries in the build tree"
        fi
    done

    # The runner finds its program folder beside its own bin/ and reads the
    # installed stage script. Before the real scripts exist, a one-line one.
    if [ ! -e "$FOLDER/stage1.scb" ]; then
        printf 'set 0, 100, -32\r\n' > "$FOLDER/stage1.scb"
    fi
    printf '0 menu mnuStart\n' > "$WORK/start.txt"
    (cd / && "$PREFIX/$BINDIR/korvane-sim" --frames 120 --input "$WORK/start.txt" --trace "$WORK/trace.jsonl") > /dev/null
    grep -q '"ev":"line"' "$WORK/trace.jsonl" || fail "the installed runner read no line of stage1.scb"
    grep -q '"ev":"music","path":"stage1.mid"' "$WORK/trace.jsonl" || fail "the installed runner started no stage music"

    if [ -x "$PREFIX/$BINDIR/korvane" ]; then
        export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
        export XDG_RUNTIME_DIR=$WORK/run XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache HOME=$WORK/home
        mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
        chmod 700 "$XDG_RUNTIME_DIR"
        ini=$XDG_CONFIG_HOME/korvane/kavrin.ini

        # A writable program folder keeps its own settings file, as the
        # program always did: read at start, written back at exit.
        printf '%s\r\n' "$SEEDED" > "$FOLDER/kavrin.ini"
        run_game "$WORK/game1.log"
        [ "$(cat "$FOLDER/kavrin.ini")" = "$SEEDED"$'\r' ] ||
            fail "settings in the program folder not read or not written back: $(cat "$FOLDER/kavrin.ini")"
        [ ! -e "$PREFIX/$BINDIR/kavrin.ini" ] || fail "the game took $BINDIR/ for its program folder"
        [ ! -e "$ini" ] || fail "settings went to $ini although the program folder is writable"

        # A read-only program folder (a system-wide install): the settings
        # live in the user's config folder, starting from the folder's copy.
        if [ "$MODE" = ns ]; then
            mount --bind "$FOLDER" "$FOLDER"
            mount -o remount,bind,ro "$FOLDER"
        elif [ "$(id -u)" -ne 0 ]; then
            chmod a-w "$FOLDER"
        else
            echo "note: root without a mount namespace cannot be kept out of a folder"
            exit 0
        fi
        run_game "$WORK/game2.log"
        [ -f "$ini" ] || fail "no settings file in $ini with a read-only program folder"
        [ "$(cat "$ini")" = "$SEEDED"$'\r' ] || fail "settings in $ini: $(cat "$ini")"
        # Next time the user's copy is the one read.
        printf '%s\r\n' "$CHANGED" > "$ini"
        run_game "$WORK/game3.log"
        [ "$(cat "$ini")" = "$CHANGED"$'\r' ] || fail "settings in $ini after a second run: $(cat "$ini")"
    fi
    exit 0
fi

WORK=$(mktemp -d)
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix
chmod 755 "$WORK"

case "$WORK" in
    "$BUILD"/*) fail "the temporary folder $WORK lies inside the build tree" ;;
esac
if [ "$(id -u)" -eq 0 ]; then ns=(unshare -m); else ns=(unshare -r -m); fi
if "${ns[@]}" true 2>/dev/null; then
    "${ns[@]}" bash "$0" "$1" "$2" "${3:-}" --inner ns "$WORK"
else
    bash "$0" "$1" "$2" "${3:-}" --inner plain "$WORK"
fi

# What was installed, seen from outside the namespace (the prefix is real).
FOLDER=$PREFIX/$DATADIR
for f in "$DATA"/*.scb "$DATA"/*.mid "$DATA"/*.html; do
    [ -e "$f" ] || continue
    cmp -s "$f" "$FOLDER/$(basename "$f")" || fail "$(basename "$f") is not installed as built"
done
[ -x "$PREFIX/$BINDIR/korvane-sim" ] || fail "korvane-sim is not installed"

if [ -x "$BIN/korvane" ]; then
    [ -x "$PREFIX/$BINDIR/korvane" ] || fail "korvane is not installed"
    desktop=$PREFIX/share/applications/$ID.desktop
    metainfo=$PREFIX/share/metainfo/$ID.metainfo.xml
    [ -f "$desktop" ] || fail "no desktop entry"
    [ -f "$metainfo" ] || fail "no AppStream metainfo"
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

    # The entry starts a program that is installed and names an icon that is.
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$PREFIX/$BINDIR/$exec_name" ] || fail "Exec=$exec_name is not in $BINDIR/"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    grep -qF "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $ID.desktop"
    for size in 16 22 24 32 48 64 128 256; do
        png=$PREFIX/share/icons/hicolor/${size}x${size}/apps/$icon.png
        [ -f "$png" ] || fail "no ${size}x${size} icon"
        [ "$(png_size "$png")" = "$size $size" ] || fail "the ${size}x${size} icon is $(png_size "$png")"
    done
fi
echo "ok"
