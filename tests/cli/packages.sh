#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Everything the build, the tests, the test scripts and the benchmark scripts
# take from the system comes from a package in build.sh's PACKAGES (directly or
# through what it depends on), or from the minimal Debian system that every
# machine has: so a brand-new machine passes the README's own test command.
# A program or file missing from this machine fails here with its name.
# That holds for a developer's machine, set up by build.sh: anywhere else (a
# package build's clean chroot, a distribution's CI) the test is skipped,
# with the packages that are not there.
# Usage: packages.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
SRC=$(cd "$3/.." && pwd)

# One row per thing used: a command (found as a script finds it, on the
# system's PATH; /usr/local holds nothing of a package) or an absolute path
# (a glob picks the first match), then the package of PACKAGES that brings it,
# or "base" for Debian's minimal system (debootstrap's minbase). A script that
# starts using another program or file adds its row here, and its package to
# PACKAGES in build.sh and to the README's package table.
NEEDS='
cmake                   cmake
ctest                   cmake
make                    make
g++                     g++
cc                      g++
readelf                 g++
pkg-config              pkg-config
clang                   clang
clang++                 clang
/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a   libclang-rt-14-dev
/usr/include/X11/Xlib.h                                             qt6-base-dev
/usr/lib/*/pkgconfig/alsa.pc                                        libasound2-dev
/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Bold.otf          fonts-urw-base35
/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf                   fonts-ipafont-gothic
/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf                  fonts-ipafont-gothic
/usr/share/qt6/translations/qtbase_ja.qm                            qt6-translations-l10n
/usr/share/sounds/sf2/TimGM6mb.sf2                                  timgm6mb-soundfont
man                     man-db
git                     git
xz                      xz-utils
dpkg-buildpackage       dpkg-dev
dh                      debhelper
lintian                 lintian
Xvfb                    xvfb
xauth                   xauth
xdotool                 xdotool
openbox                 openbox
wmctrl                  wmctrl
xwininfo                x11-utils
xprop                   x11-utils
weston                  weston
/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so             qt6-wayland
/usr/lib/qt6/bin/lupdate                                            qt6-l10n-tools
/usr/lib/qt6/bin/lrelease                                           qt6-l10n-tools
/usr/lib/*/cmake/Qt6LinguistTools/Qt6LinguistToolsConfig.cmake      qt6-tools-dev
convert                 imagemagick
compare                 imagemagick
identify                imagemagick
import                  imagemagick
soxi                    sox
sox                     sox
desktop-file-validate   desktop-file-utils
appstreamcli            appstream
apt-get                 base
dpkg-query              base
bash                    base
awk                     base
sed                     base
grep                    base
cut                     base
od                      base
stat                    base
cmp                     base
seq                     base
timeout                 base
nproc                   base
getconf                 base
ldd                     base
mount                   base
unshare                 base
'

# The PACKAGES list as build.sh has it.
read -r -a packages <<<"$(sed -n '/^PACKAGES=(/,/^)/p' "$SRC/build.sh" | sed '1d;$d;s/#.*//' | tr '\n' ' ')"
[ ${#packages[@]} -gt 0 ] || { echo "FAIL: no PACKAGES list in $SRC/build.sh"; exit 1; }
command -v dpkg-query >/dev/null || { echo "skipped: not a Debian system (no dpkg-query)"; exit 77; }
# Not a machine build.sh set up: nothing to check against.
absent=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || absent+=("$p")
done
if [ ${#absent[@]} -gt 0 ]; then
    echo "skipped: not a developer machine set up by build.sh; not installed: ${absent[*]}"
    exit 77
fi

# Every installed package with what it depends on, for the walk below.
deps=$(mktemp)
dpkg-query -W -f '${Package}\t${Depends}, ${Pre-Depends}\n' >"$deps"

# The package that owns a file, from one dpkg -S over every path that the rows
# name (a merged /usr: dpkg may know a program under /bin only).
owners=$(mktemp)
trap 'rm -f "$deps" "$owners"' EXIT
variants() { echo "$1"; echo "${1#/usr}"; echo "/usr$1"; }
owner() {
    local f
    for f in "$@"; do
        awk -v f="$f" 'index($0, ": " f) && substr($0, length($0) - length(f) + 1) == f {
            sub(/: .*/, ""); sub(/,.*/, ""); sub(/:.*/, ""); print; found = 1; exit } END { exit !found }' "$owners" && return 0
    done
    return 1
}
# Whether installing PKG installs OWNER: PKG itself or anything its Depends bring.
brings() {
    awk -F'\t' -v from="$1" -v want="$2" '
        { gsub(/\([^)]*\)/, "", $2); gsub(/:any/, "", $2); n = split($2, d, /[,|]/)
          for (i = 1; i <= n; i++) { gsub(/ /, "", d[i]); if (d[i] != "") dep[$1] = dep[$1] " " d[i] } }
        END { q[1] = from; seen[from] = 1; head = 1; tail = 1
              while (head <= tail) { p = q[head++]; if (p == want) exit 0
                  m = split(dep[p], e, " "); for (i = 1; i <= m; i++) if (!(e[i] in seen)) { seen[e[i]] = 1; q[++tail] = e[i] } }
              exit 1 }' "$deps"
}
in_base() {
    dpkg-query -W -f '${Priority} ${Essential}\n' "$1" 2>/dev/null | grep -Eq '^required|yes$'
}

# Each row's thing: its path as found, and that path with every link followed.
declare -A found
while read -r what pkg; do
    [ -n "$what" ] || continue
    if [ "${what#/}" != "$what" ]; then path=$(compgen -G "$what" | head -1 || true)
    else path=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$what" || true); fi
    [ -n "$path" ] && found[$what]=$path
done <<<"$NEEDS"
paths=()
for p in "${found[@]}"; do
    while read -r v; do paths+=("$v"); done < <(variants "$(readlink -f "$p")"; variants "$p")
done
dpkg -S "${paths[@]}" >"$owners" 2>/dev/null || true

failed=0
problem() { echo "FAIL: $*"; failed=$((failed + 1)); }
while read -r what pkg; do
    [ -n "$what" ] || continue
    path=${found[$what]:-}
    [ -n "$path" ] || { problem "$what is missing (package $pkg)"; continue; }
    real=$(readlink -f "$path")
    own=$(owner $(variants "$real") $(variants "$path")) || { problem "$what ($real) belongs to no Debian package"; continue; }
    if [ "$pkg" = base ]; then
        in_base "$own" || problem "$what comes from $own, which a minimal Debian system does not have"
        continue
    fi
    listed=0
    for p in "${packages[@]}"; do [ "$p" = "$pkg" ] && listed=1; done
    [ $listed = 1 ] || { problem "$what: its package $pkg is not in build.sh's PACKAGES"; continue; }
    brings "$pkg" "$own" || problem "$what comes from $own, which installing $pkg does not bring"
done <<<"$NEEDS"
[ $failed = 0 ] || exit 1
echo ok
