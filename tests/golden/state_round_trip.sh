#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A golden replay saved two thirds of the way in, loaded, and played on: it
# ends replay=ok, and every frame from the load to the end has the checksum
# of the uninterrupted run.
#   tests/golden/state_round_trip.sh KORVANE_SIM REPLAY.kvr
set -eu
sim=$1
kvr=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
frames=$(awk '$1 == "end" { print $2 }' "$kvr")
[ -n "$frames" ] || { echo "$kvr has no end line"; exit 1; }
# Not a frame of the replay's own checksums, so the load is checked by the next one.
at=$((frames * 2 / 3 + 7))

whole=$("$sim" --replay "$kvr" --save-state "$at:$tmp/state.kvs" --trace "$tmp/whole.jsonl" --checksum-every 1)
echo "uninterrupted: $whole"
loaded=$("$sim" --replay "$kvr" --load-state "$tmp/state.kvs" --trace "$tmp/loaded.jsonl" --checksum-every 1)
echo "loaded at frame $at: $loaded"

ok_whole=$(echo "$whole" | grep '^replay=ok ') || { echo "the uninterrupted run did not end replay=ok"; exit 1; }
ok_loaded=$(echo "$loaded" | grep '^replay=ok ') || { echo "the run from the saved state did not end replay=ok"; exit 1; }
[ "$ok_whole" = "$ok_loaded" ] || { echo "they ended apart: $ok_whole / $ok_loaded"; exit 1; }

# Every checksum from the load on, frame by frame.
sums() { grep '"ev":"sum"' "$1" | awk -F'[:,]' -v at="$at" '$2 + 0 >= at'; }
sums "$tmp/whole.jsonl" > "$tmp/whole.sums"
sums "$tmp/loaded.jsonl" > "$tmp/loaded.sums"
n=$(wc -l < "$tmp/loaded.sums")
[ "$n" -ge $((frames - at)) ] || { echo "expected a checksum for each of the $((frames - at)) frames after the load, found $n"; exit 1; }
if ! cmp -s "$tmp/whole.sums" "$tmp/loaded.sums"; then
    echo "the checksums part at:"
    diff "$tmp/whole.sums" "$tmp/loaded.sums" | head -4
    exit 1
fi
echo "the same $n checksums from frame $at to the end"
