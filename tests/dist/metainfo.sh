#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo as the build makes it, with and without a home page:
# both pass appstreamcli's pedantic check; only the one with an address names
# it and the screenshots, each of which is a picture of dist/screenshots/; the
# releases come from dist/releases.xml, and a list whose newest release is not
# the project's version stops the build. The desktop entry passes too.
# Usage: metainfo.sh SOURCE_DIR VERSION DESKTOP(ON|OFF)
set -euo pipefail
SRC=$1 VERSION=$2 DESKTOP=${3:-ON}
ID=io.github.korvane.Korvane
for tool in appstreamcli desktop-file-validate; do
    command -v $tool >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

make() {   # make HOMEPAGE RELEASES OUT
    cmake -DTEMPLATE="$SRC/dist/$ID.metainfo.xml.in" -DRELEASES="$2" -DVERSION="$VERSION" \
          -DHOMEPAGE="$1" -DOUT="$3" -P "$SRC/cmake/make_metainfo.cmake"
}
validate() {
    local out
    out=$(appstreamcli validate --pedantic --no-net --explain "$1" 2>&1) || { echo "$out"; fail "appstreamcli: $1"; }
    # The one pedantic note left: reverse-DNS ids keep the capital of the
    # application's name, as its desktop entry and icon are named.
    if grep -E '^[EWIP]:' <<<"$out" | grep -v 'cid-contains-uppercase-letter' | grep -q .; then
        echo "$out"; fail "appstreamcli has more to say about $1"
    fi
}

make "" "$SRC/dist/releases.xml" "$work/plain.xml"
validate "$work/plain.xml"
grep -q '<url\|<screenshot' "$work/plain.xml" && fail "no home page set, yet urls or screenshots"
grep -q "<release version=\"$VERSION\"" "$work/plain.xml" || fail "release $VERSION not in the metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$work/plain.xml" || fail "no project licence"

make "https://example.org/korvane/" "$SRC/dist/releases.xml" "$work/web.xml"
validate "$work/web.xml"
grep -q '<url type="homepage">https://example.org/korvane/</url>' "$work/web.xml" || fail "no homepage url"
images=$(grep -o 'https://example.org/korvane/screenshots/[^<]*' "$work/web.xml")
[ "$(wc -l <<<"$images")" -ge 3 ] || fail "fewer than three screenshots: $images"
for url in $images; do
    [ -f "$SRC/dist/screenshots/${url##*/}" ] || fail "$url is not a picture of dist/screenshots/"
done
[ "$(grep -c '<caption>' "$work/web.xml")" = "$(wc -l <<<"$images")" ] || fail "a screenshot without a caption"

# The same through the build: a configure given the address makes it (the
# desktop's install rules do; a build without the desktop has no metainfo).
if [ "$DESKTOP" = ON ]; then
    cmake -S "$SRC" -B "$work/build" -DKORVANE_HOMEPAGE_URL=https://example.org/korvane/ \
          -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF >"$work/configure.log" 2>&1 ||
        { tail -20 "$work/configure.log"; fail "configure with KORVANE_HOMEPAGE_URL"; }
    cmake --build "$work/build" --target korvane_metainfo >"$work/build.log" 2>&1 ||
        { tail -20 "$work/build.log"; fail "korvane_metainfo"; }
    built=$work/build/share/metainfo/$ID.metainfo.xml
    cmp -s "$built" "$work/web.xml" || { diff "$work/web.xml" "$built" | head; fail "the build's metainfo differs"; }
fi

# Not an https address: refused, not written into the file.
if make "http://example.org/a b" "$SRC/dist/releases.xml" "$work/bad.xml" 2>"$work/err"; then
    fail "an address that is not https:// was taken"
fi
# A release list that is behind the project's version stops the build.
sed 's/<release version="[^"]*"/<release version="0.9"/' "$SRC/dist/releases.xml" > "$work/old.xml"
if make "" "$work/old.xml" "$work/stale.xml" 2>"$work/err"; then
    fail "a release list without version $VERSION was taken"
fi
grep -q 'the newest release is "0.9"' "$work/err" || { cat "$work/err"; fail "no clear message for the stale list"; }
[ ! -e "$work/stale.xml" ] || fail "a metainfo was written from the stale list"

desktop-file-validate "$SRC/dist/$ID.desktop" || fail "desktop-file-validate"
grep -q '^Name\[ja\]=' "$SRC/dist/$ID.desktop" || fail "no Name[ja]"
grep -q '^Comment\[ja\]=' "$SRC/dist/$ID.desktop" || fail "no Comment[ja]"
echo ok
