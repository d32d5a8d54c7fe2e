#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built as a distribution builds it: the release tarball
# of the committed sources as the upstream tarball, debian/ of this tree
# beside it, dpkg-buildpackage without the tests (DEB_BUILD_OPTIONS=nocheck,
# which must build without GoogleTest). Then lintian has no error or warning
# for the source and the binary package, and the package holds the tree
# Debian games have (step "build"). Step "run": the installed game, run by
# root (or whoever runs the test) from /usr, finds its files there and writes
# nothing under /usr.
# Usage: package.sh build|run SOURCE_DIR WORK_DIR
set -euo pipefail
step=$1
SRC=$(cd "$2" && pwd)
work=$3
fail() { echo "FAIL: $*"; exit 1; }
root=$work/root

run_installed() {
    # Installed for real, seen through an overlay on /usr in a mount namespace of
    # its own: what the game writes under /usr lands in the overlay's upper folder.
    if [ "$(id -u)" -eq 0 ]; then ns=(unshare -m); else ns=(unshare -r -m); fi
    rm -rf "$work/upper" "$work/overlay-work" "$work/home" "$work/run"
    mkdir -p "$work/upper" "$work/overlay-work" "$work/home" "$work/run"
    chmod 700 "$work/run"
    cat > "$work/inside.sh" <<INSIDE
set -e
mount -t overlay overlay -o lowerdir=$root/usr:/usr,upperdir=$work/upper,workdir=$work/overlay-work /usr
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cd /
/usr/games/korvane --paths > $work/paths.txt
printf '0 menu mnuStart\n' > $work/start.txt
/usr/games/korvane-sim --frames 120 --input $work/start.txt --trace $work/trace.jsonl > /dev/null
/usr/games/korvane > $work/game.log 2>&1 &
pid=\$!
sleep 3
kill -0 \$pid || { cat $work/game.log; echo "the installed game ended by itself"; exit 1; }
kill -TERM \$pid
wait \$pid
INSIDE
    if ! "${ns[@]}" true 2>/dev/null; then
        echo "note: no mount namespace here; the installed game is not run"
        echo ok
        exit 0
    fi
    "${ns[@]}" bash "$work/inside.sh" || fail "the installed game (see above)"
    grep -qx 'program folder: /usr/games/../share/games/korvane/' "$work/paths.txt" ||
        fail "the installed game looks elsewhere: $(cat "$work/paths.txt")"
    grep -q '"ev":"line"' "$work/trace.jsonl" || fail "the installed runner read no line of stage1.scb"
    written=$(cd "$work/upper" && find . -mindepth 1 | sort)
    [ -z "$written" ] || fail "the game, run by $(id -un), wrote under /usr: $written"
    echo ok
    exit 0
}

if [ "$step" = run ]; then
    [ -x "$root/usr/games/korvane" ] || { echo "skipped: no package built (the build step was skipped)"; exit 77; }
    run_installed
fi

for tool in git xz dpkg-buildpackage dh dpkg-deb; do
    command -v $tool >/dev/null || { echo "skipped: no $tool (packages git, xz-utils, dpkg-dev, debhelper)"; exit 77; }
done
git -C "$SRC" rev-parse --verify HEAD >/dev/null 2>&1 || { echo "skipped: $SRC is not a git checkout"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
chmod 755 "$work"

version=$(sed -n '1s/^korvane (\([^-)]*\)-[^)]*).*/\1/p' "$SRC/debian/changelog")
[ -n "$version" ] || fail "no version in debian/changelog"
cmake -DGIT="$(command -v git)" -DXZ="$(command -v xz)" -DSOURCE="$SRC" -DNAME="korvane-$version" \
      -DOUT="$work/korvane_$version.orig.tar.xz" -P "$SRC/cmake/make_dist.cmake" >/dev/null 2>"$work/dist.log" ||
    { cat "$work/dist.log"; fail "no release tarball"; }
tar -C "$work" -xf "$work/korvane_$version.orig.tar.xz"
tree=$work/korvane-$version
[ -d "$tree" ] || fail "the tarball does not unpack into korvane-$version/ (debian/changelog and project() differ?)"
[ ! -e "$tree/debian" ] || fail "the release tarball holds debian/"
grep -q "^project(korvane VERSION $version " "$tree/CMakeLists.txt" ||
    fail "debian/changelog's version $version is not the project's"
cp -R "$SRC/debian" "$tree/debian"

(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=${KORVANE_JOBS:-6}" dpkg-buildpackage -us -uc >"$work/build.log" 2>&1) ||
    { tail -40 "$work/build.log"; fail "dpkg-buildpackage"; }
grep -q -- '-DKORVANE_TESTS=OFF' "$work/build.log" || fail "nocheck did not leave the tests out"
grep -qi 'gtest' "$tree"/obj-*/CMakeCache.txt && fail "a nocheck build still looked for GoogleTest"
deb=$(ls "$work"/korvane_"$version"-*_*.deb)
dsc=$(ls "$work"/korvane_"$version"-*.dsc)

if command -v lintian >/dev/null; then
    lintian -I -E --pedantic --tag-display-limit 0 "$dsc" "$deb" >"$work/lintian.log" 2>&1 || true
    cat "$work/lintian.log"
    ! grep -E '^[EW]: ' "$work/lintian.log" || fail "lintian has errors or warnings"
else
    echo "note: no lintian here; the package is not checked by it"
fi

# The tree: games in /usr/games, their folder in /usr/share/games/korvane,
# manual pages in section 6, nothing in /usr/bin or /usr/share/korvane.
dpkg-deb -x "$deb" "$root"
rm -rf "$tree"
for f in usr/games/korvane usr/games/korvane-sim usr/share/games/korvane/stage1.scb \
         usr/share/games/korvane/stage1.mid usr/share/games/korvane/kavrin.html \
         usr/share/man/man6/korvane.6.gz usr/share/man/man6/korvane-sim.6.gz \
         usr/share/applications/io.github.korvane.Korvane.desktop \
         usr/share/metainfo/io.github.korvane.Korvane.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/io.github.korvane.Korvane.png \
         usr/share/doc/korvane/copyright usr/share/doc/korvane/NOTICE; do
    [ -e "$root/$f" ] || fail "the package has no /$f"
done
for f in usr/bin usr/share/korvane usr/share/doc/korvane/COPYING; do
    [ ! -e "$root/$f" ] || fail "the package has /$f"
done
for exe in "$root"/usr/games/*; do
    readelf -d "$exe" | grep -qE 'RPATH|RUNPATH' && fail "$(basename "$exe") has an RPATH"
    grep -qaF "$work" "$exe" && fail "$(basename "$exe") holds the build's path $work"
done

echo ok
