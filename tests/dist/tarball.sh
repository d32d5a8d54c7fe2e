#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release tarball: `cmake --build BUILD --target dist` writes
# korvane-VERSION.tar.xz holding exactly the tracked sources (less debian/)
# under korvane-VERSION/; made again in another time zone and with another
# umask it is the same file, byte for byte. Unpacked alone, with no git
# around it, it configures without the desktop, builds, and passes the
# headless tests and the golden replays.
# Usage: tarball.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
SRC=$(cd "$1" && pwd) BUILD=$(cd "$2" && pwd) VERSION=$3
for tool in git xz; do
    command -v $tool >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
git -C "$SRC" rev-parse --verify HEAD >/dev/null 2>&1 || { echo "skipped: $SRC is not a git checkout"; exit 77; }
work=$(mktemp -d /tmp/korvane-tarball.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
name=korvane-$VERSION

cmake --build "$BUILD" --target dist >"$work/dist.log" 2>&1 || { cat "$work/dist.log"; fail "the dist target"; }
tarball=$BUILD/$name.tar.xz
[ -f "$tarball" ] || fail "no $tarball"
(umask 077; TZ=Asia/Tokyo cmake -DGIT="$(command -v git)" -DXZ="$(command -v xz)" -DSOURCE="$SRC" -DNAME="$name" \
    -DOUT="$work/again.tar.xz" -P "$SRC/cmake/make_dist.cmake" >/dev/null 2>&1) || fail "make_dist.cmake"
cmp -s "$tarball" "$work/again.tar.xz" || fail "the tarball is not the same when made again"

# Exactly the committed files, less the packaging.
tar -tJf "$tarball" | grep -v '/$' | sed "s|^$name/||" | sort > "$work/in-tarball"
git -C "$SRC" ls-tree -r --name-only HEAD | grep -v '^debian/' | sort > "$work/tracked"
diff "$work/tracked" "$work/in-tarball" > "$work/diff" || { head -20 "$work/diff"; fail "the tarball is not the tracked sources"; }
tar -tvJf "$tarball" | awk '{print $2}' | grep -qv '^root/root$' && fail "an entry not owned by root/root"

# Built alone: no git repository around it.
tar -C "$work" -xJf "$tarball"
export GIT_CEILING_DIRECTORIES=$work
cmake -S "$work/$name" -B "$work/build" -DKORVANE_DESKTOP=OFF -DKORVANE_BENCH=OFF >"$work/configure.log" 2>&1 ||
    { tail -20 "$work/configure.log"; fail "configure of the unpacked tarball"; }
cmake --build "$work/build" -j"${KORVANE_JOBS:-6}" >"$work/build.log" 2>&1 ||
    { grep -m5 -B2 -A5 'rror' "$work/build.log"; fail "build of the unpacked tarball"; }
(cd "$work/build" && ctest -j"${KORVANE_JOBS:-6}" -LE 'developer|spdx|package|tarball' >"$work/test.log" 2>&1) ||
    { grep -E 'Failed|\*\*\*' "$work/test.log" | head -20; fail "the unpacked tarball's tests"; }
grep -q 'golden' "$work/test.log" || fail "no golden replay ran"
tail -3 "$work/test.log"
echo ok
