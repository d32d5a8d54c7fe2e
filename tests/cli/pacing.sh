#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Slow motion and fast forward change the clock only: a golden replay played
# at every pace ends replay=ok with the same checksum on every frame, and the
# clock has run as fast as it was asked to.
set -euo pipefail
bin="$1"
src="$3"
sim="$bin/korvane-sim"
kvr="$src/golden/stage2.kvr"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sums() { grep '"ev":"sum"' "$1"; }
"$sim" --replay "$kvr" --trace "$tmp/1" --checksum-every 1 > "$tmp/1.out"
grep -q '^replay=ok ' "$tmp/1.out" || fail "at the usual pace: $(cat "$tmp/1.out")"
sums "$tmp/1" > "$tmp/1.sums"
ms1=$(sed -n 's/.*game_ms=\([0-9]*\).*/\1/p' "$tmp/1.out")
for pace in 0 0.25 0.5 2 4; do
  "$sim" --replay "$kvr" --pace "$pace" --trace "$tmp/$pace" --checksum-every 1 > "$tmp/$pace.out"
  grep -q '^replay=ok ' "$tmp/$pace.out" || fail "at pace $pace: $(cat "$tmp/$pace.out")"
  [ "$(tail -1 "$tmp/$pace.out")" = "$(tail -1 "$tmp/1.out")" ] || fail "pace $pace ended apart"
  sums "$tmp/$pace" | cmp -s - "$tmp/1.sums" || fail "pace $pace: the checksums part"
  ms=$(sed -n 's/.*game_ms=\([0-9]*\).*/\1/p' "$tmp/$pace.out")
  want=$(awk -v a="$ms1" -v p="$pace" 'BEGIN { printf "%d", a * p }')
  # Each frame's wait is rounded down to whole milliseconds.
  awk -v m="$ms" -v w="$want" -v n="$(wc -l < "$tmp/1.sums")" 'BEGIN { exit !(m <= w && m >= w - n) }' ||
    fail "pace $pace: the clock ran $ms ms, not about $want"
done
for bad in -1 17 x 1x; do
  set +e; "$sim" --pace "$bad" --frames 1 >/dev/null 2>&1; rc=$?; set -e
  [ $rc -eq 2 ] || fail "--pace $bad gave status $rc"
done
echo "pacing: ok"
