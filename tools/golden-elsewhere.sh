#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the golden replays with a korvane-sim built for another machine: the
# game's logic compiled by another compiler (or for another CPU) from the
# pictures, sounds and font a normal build has made, then run directly or
# under an emulator. A replay that desyncs shows the game's arithmetic is
# not the same there.
# Usage: tools/golden-elsewhere.sh BUILD_DIR OUT_DIR CXX [RUNNER] -- [FLAGS...]
#   32-bit x86, x87 arithmetic (package g++-multilib):
#     tools/golden-elsewhere.sh build /tmp/x87 g++ -- -m32 -march=i686 -mfpmath=387
#   32-bit x86, SSE2 arithmetic:
#     tools/golden-elsewhere.sh build /tmp/sse g++ -- -m32 -march=i686 -msse2 -mfpmath=sse
#   64-bit ARM (packages g++-aarch64-linux-gnu, qemu-user; Debian will not
#   have it installed together with g++-multilib):
#     tools/golden-elsewhere.sh build /tmp/arm64 aarch64-linux-gnu-g++ qemu-aarch64 -- -static
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$1 OUT=$2 CXX=$3
shift 3
RUNNER=()
if [ "${1:-}" != "--" ] && [ $# -gt 0 ]; then RUNNER=("$1"); shift; fi
[ "${1:-}" = "--" ] && shift
FLAGS=("$@")
[ -f "$BUILD/layers.txt" ] && [ -d "$BUILD/gen" ] || { echo "build $BUILD first (its layers.txt and gen/)"; exit 2; }
command -v "$CXX" >/dev/null || { echo "no $CXX"; exit 2; }
mkdir -p "$OUT/obj"
# The game's layers, the runner, and what the generators wrote.
sed 's/^[a-z_]* //' "$BUILD/layers.txt" | tr ' ' '\n' | grep '\.cpp$' > "$OUT/sources"
ls platform/headless/*.cpp "$BUILD"/gen/*.cpp >> "$OUT/sources"
while read -r src; do
    echo "$src"
done < "$OUT/sources" | xargs -P"${KORVANE_JOBS:-4}" -I{} bash -c '
    obj="$0/obj/$(echo "{}" | tr / _).o"
    "$1" -std=c++20 -O2 -ffp-contract=off "${@:3}" -I. -I"$2/gen" -c "{}" -o "$obj"' "$OUT" "$CXX" "$BUILD" "${FLAGS[@]}"
"$CXX" "${FLAGS[@]}" -o "$OUT/korvane-sim" "$OUT"/obj/*.o 2>/dev/null
failed=0
for kvr in tests/golden/*.kvr; do
    result=$("${RUNNER[@]}" "$OUT/korvane-sim" --folder "$BUILD/share/korvane" --replay "$kvr" | tail -1)
    echo "$(basename "$kvr"): $result"
    case "$result" in replay=ok*) ;; *) failed=1 ;; esac
done
exit $failed
