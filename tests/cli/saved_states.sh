#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The runner's saved states: a run saved at a frame and loaded again plays on
# as the uninterrupted run did, keys held across the load included; files
# that are not states, or cannot be written, are said and fail the run.
set -euo pipefail
bin="$1"
data="$2"
sim="$bin/korvane-sim"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The checksum of every frame from FRAME on, from a trace.
sums_from() { grep '"ev":"sum"' "$2" | awk -F'[:,]' -v at="$1" '$2 + 0 >= at'; }

# Two runs: saved at one frame, loaded; with the autopilot, and with keys
# pressed before the load and released after it.
printf '1 menu mnuStart\n' > "$tmp/auto.txt"
printf '1 menu mnuStart\n60 press z\n300 press left\n420 menu mnuManual\n480 release left\n500 press right\n' > "$tmp/keys.txt"
for run in "auto:--autopilot --input $tmp/auto.txt" "keys:--input $tmp/keys.txt"; do
  name=${run%%:*}
  opts=${run#*:}
  # shellcheck disable=SC2086
  whole=$("$sim" --folder "$data" --seed 3 --frames 700 $opts --save-state 400:"$tmp/$name.kvs" \
          --save-state 0:"$tmp/$name-0.kvs" --trace "$tmp/$name-whole" --checksum-every 1 | tail -1)
  head -1 "$tmp/$name.kvs" | grep -qx 'korvane-state 1' || fail "$name: not a state file: $(head -1 "$tmp/$name.kvs")"
  for from in 400 0; do
    file=$tmp/$name.kvs
    [ "$from" = 0 ] && file=$tmp/$name-0.kvs
    # shellcheck disable=SC2086
    loaded=$("$sim" --folder "$data" --seed 3 --frames 700 $opts --load-state "$file" \
             --trace "$tmp/$name-loaded" --checksum-every 1 | tail -1)
    [ "${whole%% *}" = "${loaded%% *}" ] || fail "$name from $from: $whole / $loaded"
    sums_from "$from" "$tmp/$name-whole" > "$tmp/a"
    sums_from "$from" "$tmp/$name-loaded" > "$tmp/b"
    [ "$(wc -l < "$tmp/b")" -ge $((700 - from)) ] || fail "$name from $from: $(wc -l < "$tmp/b") checksums"
    cmp -s "$tmp/a" "$tmp/b" || fail "$name from $from: the runs part at $(diff "$tmp/a" "$tmp/b" | sed -n 2p)"
    # Nothing before the frame loaded is played again.
    first=$(head -1 "$tmp/$name-loaded" | sed 's/{"f":\([0-9]*\),.*/\1/')
    [ "$first" -ge "$from" ] || fail "$name from $from: the loaded run traced frame $first"
  done
done
# The game was in play at the frame saved, and the stage script's place was kept.
grep -q '^file 1 [1-9][0-9]* ' "$tmp/auto.kvs" || fail "no stage script place: $(grep '^file' "$tmp/auto.kvs")"
grep -q '^world GameMode 2$' "$tmp/auto.kvs" || fail "not saved in play"

# Files that are not states are refused with their reason, before any frame.
good=$tmp/auto.kvs
printf 'korvane-replay 2\n' > "$tmp/other"
sed '1s/.*/korvane-state 9/' "$good" > "$tmp/later"
head -c 2000 "$good" > "$tmp/cut"
sed 's/^world Score .*/world Score 1/' "$good" > "$tmp/changed"
mkdir "$tmp/folder.kvs"
for c in "other:is not a saved game state" "later:another version" "cut:cut short" "changed:checksum" \
         "folder.kvs:regular" "missing:No such file"; do
  file=$tmp/${c%%:*}
  want=${c#*:}
  set +e
  err=$("$sim" --folder "$data" --frames 5 --load-state "$file" 2>&1 >/dev/null); rc=$?
  set -e
  [ $rc -eq 2 ] || fail "--load-state ${c%%:*} gave status $rc"
  echo "$err" | grep -q "korvane-sim: $file: .*$want" || fail "--load-state ${c%%:*} said: $err"
done

# Bad values, and a recording that would start past its game's Start.
for bad in "--save-state nope" "--save-state 5:" "--save-state -1:$tmp/x" "--load-state" \
           "--load-state $good --record $tmp/r.kvr"; do
  set +e
  # shellcheck disable=SC2086
  err=$("$sim" --folder "$data" --frames 5 $bad 2>&1 >/dev/null); rc=$?
  set -e
  [ $rc -eq 2 ] || fail "$bad gave status $rc"
  [ -n "$err" ] || fail "$bad said nothing"
done
# A state that cannot be written, or whose frame the run never reaches, fails it.
for c in "3:/nonexistent/dir/s.kvs:cannot write /nonexistent/dir/s.kvs" "9:$tmp/late.kvs:ended before frame 9"; do
  frame=${c%%:*}; rest=${c#*:}; file=${rest%%:*}; want=${rest#*:}
  set +e
  err=$("$sim" --folder "$data" --frames 5 --save-state "$frame:$file" 2>&1 >/dev/null); rc=$?
  set -e
  [ $rc -eq 1 ] || fail "--save-state $frame:$file gave status $rc"
  echo "$err" | grep -q "$want" || fail "--save-state $frame:$file said: $err"
done
[ ! -e "$tmp/late.kvs" ] || fail "a state saved for a frame never reached"
echo "saved states: ok"
