#!/bin/bash
# korvane-sim --export-sounds DIR writes the ten built-in effects as .wav files
# that an ordinary sound tool reads as 8-bit mono PCM at 11025 Hz.
set -eu
BIN_DIR=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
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
if "$BIN_DIR/korvane-sim" --export-sounds /nonexistent/dir 2>/dev/null; then
  echo "an unwritable folder was reported as success"; exit 1
fi
echo ok
