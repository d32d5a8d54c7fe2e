#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The runner on a program folder with files missing or a disk that is full:
# a whole game without any music file is the same game in silence; a game
# over without its tune likewise; a full disk at exit leaves the old
# kavrin.ini byte for byte, and the next exit with room writes it.
# Usage: bad_input.sh BIN_DIR DATA_DIR TESTS_SRC_DIR
set -euo pipefail
BIN=$1 DATA=$2
SIM="$BIN/korvane-sim"
tmp=$(mktemp -d)
trap 'umount "$tmp/full" 2>/dev/null || true; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
modes() { grep -o '"ev":"mode","mode":[0-9],"stage":[0-9]' "$1" | sed 's/.*"mode":\([0-9]\),"stage":\([0-9]\)/\1:\2/' | tr '\n' ' '; }
tunes() { grep -o '"ev":"music","path":"[a-z0-9.]*"' "$1" | sed 's/.*"path":"\(.*\)"/\1/' | sort -u | tr '\n' ' '; }

# --- music: every tune there, then none -------------------------------------
mkdir "$tmp/with" "$tmp/without"
cp "$DATA"/*.scb "$DATA"/*.mid "$tmp/with/"
cp "$DATA"/*.scb "$tmp/without/"
printf '1 menu mnuStart\n' > "$tmp/in.txt"
for d in with without; do
    "$SIM" --folder "$tmp/$d" --seed 3 --frames 30000 --input "$tmp/in.txt" --god --autopilot \
        --trace "$tmp/$d.jsonl" > /dev/null || fail "the game $d music ended badly"
    # And a game that ends: no --god, the ship is shot down sooner or later.
    "$SIM" --folder "$tmp/$d" --seed 3 --frames 20000 --input "$tmp/in.txt" --autopilot \
        --trace "$tmp/$d-over.jsonl" > /dev/null || fail "the lost game $d music ended badly"
done
want="boss.mid boss2.mid clear.mid ending.mid stage1.mid stage2.mid stage3.mid stage4.mid stage5.mid stage6.mid "
[ "$(tunes "$tmp/with.jsonl")" = "$want" ] || fail "tunes of a whole game: $(tunes "$tmp/with.jsonl")"
grep -q '"path":"gameover.mid"' "$tmp/with-over.jsonl" || fail "no game-over tune: $(modes "$tmp/with-over.jsonl")"
for f in without without-over; do
    [ -z "$(tunes "$tmp/$f.jsonl")" ] || fail "$f: tunes played from nowhere: $(tunes "$tmp/$f.jsonl")"
    ! grep -q '"ev":"box"' "$tmp/$f.jsonl" || fail "$f: a message box for a missing tune"
done
# Silence changes nothing else: the same modes at the same frames.
[ "$(grep '"ev":"mode"' "$tmp/with.jsonl")" = "$(grep '"ev":"mode"' "$tmp/without.jsonl")" ] ||
    fail "the game without music went differently"
case " $(modes "$tmp/without.jsonl")" in *" 5:7 1:1 "*) ;; *) fail "no ending without music: $(modes "$tmp/without.jsonl")" ;; esac
case " $(modes "$tmp/without-over.jsonl")" in *" 2:"*" 0:"*) ;; *) fail "no game over without music: $(modes "$tmp/without-over.jsonl")" ;; esac

# --- a full disk at exit -------------------------------------------------------
# A tmpfs of three pages, filled up (the new line needs a page of its own
# beside the old one until the rename); mounted in a mount namespace of our own
# (as root, or as a user where user namespaces are allowed).
old='1740, 1800, 1,1,1,1,1,1, 5,0,0, 9,9,9, 3,2,1,0'
mkdir "$tmp/full"
cat > "$tmp/full.sh" <<EOF
set -eu
mount -t tmpfs -o size=12k,mode=0755 tmpfs "$tmp/full"
printf '%s\r\n' '$old' > "$tmp/full/kavrin.ini"
printf 'wait -1\r\n' > "$tmp/full/stage1.scb"
cat /dev/zero > "$tmp/full/filler" 2>/dev/null || true
"$SIM" --folder "$tmp/full" --frames 60 --input "$tmp/in.txt" --keep-settings > /dev/null
cp "$tmp/full/kavrin.ini" "$tmp/after-full.ini"
ls -a "$tmp/full" > "$tmp/after-full.ls"
rm "$tmp/full/filler"
"$SIM" --folder "$tmp/full" --frames 60 --input "$tmp/in.txt" --keep-settings > /dev/null
cp "$tmp/full/kavrin.ini" "$tmp/after-room.ini"
EOF
ns=(unshare --mount)
[ "$(id -u)" = 0 ] || ns=(unshare --mount --map-root-user)
if "${ns[@]}" true 2>/dev/null; then
    "${ns[@]}" bash "$tmp/full.sh" || fail "the runner failed on a full disk"
    [ "$(cat "$tmp/after-full.ini")" = "$old"$'\r' ] || fail "full disk: kavrin.ini became $(od -c "$tmp/after-full.ini" | head -3)"
    ! grep -q tmp "$tmp/after-full.ls" || fail "full disk: a temporary was left: $(cat "$tmp/after-full.ls")"
    [ "$(cat "$tmp/after-room.ini")" = '1740,1800,1,1,1,1,1,1,5,0,0,9,9,9,3,2,1,0'$'\r' ] ||
        fail "with room again: $(cat "$tmp/after-room.ini")"
else
    echo "no mount namespace here: the full-disk case is left to test_settings_file"
fi
echo ok
