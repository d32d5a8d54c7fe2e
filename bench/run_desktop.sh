#!/usr/bin/env bash
# The desktop game measured under Xvfb while it plays stage 1 with held keys
# and fire: start-up time to the first frame, CPU use of the game (and of the
# X server) over 20 s of play, the frame-period distribution over 60 s, and
# the game's peak memory. Not a test: it prints figures.
# Usage: bench/run_desktop.sh BUILD_DIR [--quiet]   (--quiet: music and effects off)
# Needs Xvfb and xdotool; korvane built with KORVANE_DESKTOP=ON.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
AUDIO=3
[ "${2:-}" = "--quiet" ] && AUDIO=0
BIN=$BUILD/bin
[ -x "$BIN/korvane" ] || { echo "no $BIN/korvane"; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 1; }

tmp=$(mktemp -d)
xpid="" gpid="" kpid=""
cleanup() {
    [ -n "$kpid" ] && kill "$kpid" 2>/dev/null || true
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

mkdir -p "$tmp/bin" "$tmp/share/korvane" "$tmp/run" "$tmp/config"
chmod 700 "$tmp/run"
cp "$BIN/korvane" "$tmp/bin/"
cp "$BUILD/share/korvane/"* "$tmp/share/korvane/"
# The designed settings, with the audio switches chosen above.
printf '1740,1800,1,1,1,1,1,1,19,0,0,0,0,0,%d,2,1,0\r\n' "$AUDIO" > "$tmp/share/korvane/kavrin.ini"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

. "$(dirname "$0")/../tests/cli/lib/xvfb.sh"
start_xvfb "$tmp" || { echo "Xvfb did not start: $(cat "$tmp/xvfb.log")"; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }   # utime + stime, clock ticks
HZ=$(getconf CLK_TCK)

t0=$(date +%s%N)
KORVANE_FRAME_LOG="$tmp/frames.log" "$tmp/bin/korvane" 2>"$tmp/stderr.txt" &
gpid=$!
W=""
for _ in $(seq 200); do
    W=$(xdotool search --onlyvisible --name '^Korvane\(仮\)$' 2>/dev/null | head -1 || true)
    [ -n "$W" ] && break
    sleep 0.05
done
[ -n "$W" ] || { echo "no game window: $(cat "$tmp/stderr.txt")"; exit 1; }
t_window=$(date +%s%N)
sleep 2
xdotool windowfocus --sync "$W"
xdotool key F2
t_play=$(date +%s%N)
# Fire held; two seconds each way, for as long as the measurement runs.
xdotool keydown z
(
    while :; do
        for d in Left Right; do
            xdotool keydown $d; sleep 2; xdotool keyup $d
        done
    done
) &
kpid=$!

sleep 5
g0=$(ticks "$gpid"); x0=$(ticks "$xpid"); c0=$(date +%s%N)
sleep 20
g1=$(ticks "$gpid"); x1=$(ticks "$xpid"); c1=$(date +%s%N)
sleep 42   # the frame periods: 60 s from 2 s after F2
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$gpid/status")
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$gpid/status")
kill "$kpid"; wait "$kpid" 2>/dev/null || true; kpid=""
xdotool keyup z Left Right
import -window "$W" "$tmp/end.png" 2>/dev/null || true

if [ -x "$BUILD/tests/xclose" ]; then "$BUILD/tests/xclose" "$W"; else kill -TERM "$gpid"; fi
for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
wait "$gpid" || true
gpid=""

secs=$(awk -v a="$c0" -v b="$c1" 'BEGIN { print (b - a) / 1e9 }')
first=$(head -1 "$tmp/frames.log")
echo "audio switches $AUDIO (SDL_AUDIODRIVER=$SDL_AUDIODRIVER)"
awk -v t0="$t0" -v tw="$t_window" -v f="$first" 'BEGIN {
    printf "start-up: first frame %.0f ms after launch (window mapped at %.0f ms)\n", (f - t0) / 1e6, (tw - t0) / 1e6 }'
awk -v g0="$g0" -v g1="$g1" -v x0="$x0" -v x1="$x1" -v hz="$HZ" -v s="$secs" 'BEGIN {
    printf "CPU over %.1f s of play: game %.2f %% of one core, X server %.2f %%\n", s, (g1 - g0) / hz / s * 100, (x1 - x0) / hz / s * 100 }'
# Periods between frames shown, over 60 s from 2 s after F2.
awk -v from="$t_play" 'BEGIN { from += 2e9; to = from + 60e9 }
    $1 >= from && $1 <= to { if (prev) print ($1 - prev) / 1e6; prev = $1 }' "$tmp/frames.log" | sort -n > "$tmp/periods"
awk '{ p[NR] = $1; s += $1 } END {
    n = NR; if (n == 0) { print "no frames logged"; exit }
    printf "frame periods over 60 s: %d frames, mean %.3f ms (%.2f fps), min %.3f, median %.3f, 99th percentile %.3f, max %.3f ms\n",
        n, s / n, 1000 * n / s, p[1], p[int((n + 1) / 2)], p[int(n * 0.99 + 0.5)], p[n] }' "$tmp/periods"
echo "memory: peak resident (VmHWM) ${hwm} kB, resident at the end ${rss} kB"
