#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# korvane-sim --export-sounds DIR writes the ten built-in effects as .wav files
# that an ordinary sound tool reads as 8-bit mono PCM at 11025 Hz. Both export
# options make a missing folder (and its parents) and fail on one they cannot make.
# A sound already there is replaced whole, through a link, never into a pipe.
set -eu
BIN_DIR=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out="$tmp/not/yet/there"
"$BIN_DIR/korvane-sim" --export-sounds "$out"
for id in $(seq 1000 1009); do
  f="$out/$id.wav"
  [ -f "$f" ] || { echo "missing $f"; exit 1; }
  size=$(stat -c %s "$f")
  if [ "$size" -lt 5220 ] || [ "$size" -gt 44152 ]; then echo "$f: $size bytes"; exit 1; fi
  if command -v soxi >/dev/null; then
    got="$(soxi -r "$f") $(soxi -c "$f") $(soxi -b "$f") $(soxi -e "$f")"
    [ "$got" = "11025 1 8 Unsigned Integer PCM" ] || { echo "$f: $got"; exit 1; }
  else
    [ "$(head -c 4 "$f")" = RIFF ] || { echo "$f: not RIFF"; exit 1; }
  fi
done
"$BIN_DIR/korvane-sim" --export-pictures "$tmp/pictures/new" >/dev/null
[ -f "$tmp/pictures/new/chrEnemy00.png" ] || { echo "--export-pictures did not fill a new folder"; exit 1; }
# A folder below a plain file cannot be made, not even by root.
: > "$tmp/file"
for opt in --export-sounds --export-pictures; do
  if "$BIN_DIR/korvane-sim" $opt "$tmp/file/dir" 2>"$tmp/err"; then
    echo "$opt: an unwritable folder was reported as success"; exit 1
  fi
  grep -q "cannot create folder $tmp/file/dir" "$tmp/err" || { echo "$opt: $(cat "$tmp/err")"; exit 1; }
done
# An export again over the first: a sound linked elsewhere is written where the
# link points and the link kept; a pipe in a sound's place is refused at once
# (nobody reads it), with its reason, not waited on.
: > "$tmp/elsewhere.wav"
ln -sf "$tmp/elsewhere.wav" "$out/1004.wav"
rm "$out/1007.wav" && mkfifo "$out/1007.wav"
status=0
timeout 20 "$BIN_DIR/korvane-sim" --export-sounds "$out" 2>"$tmp/err" || status=$?
[ $status -ne 0 ] || { echo "a pipe in place of a sound was reported as written"; exit 1; }
[ $status -ne 124 ] || { echo "--export-sounds waited on a pipe"; exit 1; }
grep -q "cannot write $out/1007.wav: " "$tmp/err" || { echo "pipe: $(cat "$tmp/err")"; exit 1; }
[ -L "$out/1004.wav" ] && [ "$(head -c 4 "$tmp/elsewhere.wav")" = RIFF ] || { echo "the link was not written through"; exit 1; }
echo ok
