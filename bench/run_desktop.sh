#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop game measured under Xvfb with SDL's dummy audio driver, one
# fresh game for each state: playing stage 1 at zoom 1 and at zoom 3 (music
# and effects on, fire held, the ship swept left and right), the title screen
# (music and effects on: no tune plays there) and a paused game (music and
# effects off, as the music plays on through a pause). For each: CPU of the
# game and of the X server, CPU per frame shown, the frame periods, peak
# memory and threads; beside them the game's own work per frame, from
# korvane-sim playing the same stretch of stage 1, so the window's share of
# the cost shows.
#
# In the same run, with the same keys held, the floor (bench/floor,
# korvane-floor of BUILD_DIR) does the least each state asks of the
# same stack: the playfield view at the state's zoom presenting a picture
# changed whole every frame, with samples looped through SDL audio where the
# game plays music, a picture that never changes where the game is paused.
# Each state's CPU is printed as a multiple of the floor's. The same floor
# through a plain QWindow's backing store is measured at zoom 1 and 3 beside
# it (BENCH_PROTOTYPE=0 leaves it out).
#
# The tunes are rendered once into the music cache: every build has a cache
# folder of its own for the run, warmed by one game left at the title until
# every tune of the program folder is there (a build without the cache is
# measured as it is).
#
# Not a test: it prints figures.
#
# Usage: bench/run_desktop.sh BUILD_DIR [BEFORE_BUILD_DIR]
#   With a second build (for instance the commit before a change, built in a
#   folder of its own) both are measured in the same run, in turn, and the
#   figures are printed side by side.
# Environment: BENCH_SECONDS (20) of sampling per state; BENCH_ROUNDS (1):
#   with more, every figure is the median of the rounds; BENCH_PROTOTYPE (1);
#   BENCH_WARM_SECONDS (180): the longest wait for the music cache.
# Needs Xvfb and xdotool; korvane built with KORVANE_DESKTOP=ON.
set -euo pipefail
# The window is found by its caption "Korvane(仮)": xdotool and the game must
# read it as UTF-8 whatever the calling shell\'s locale.
export LC_ALL=C.UTF-8
SECONDS_PER_STATE=${BENCH_SECONDS:-20}
ROUNDS=${BENCH_ROUNDS:-1}
PROTOTYPE=${BENCH_PROTOTYPE:-1}
WARM_SECONDS=${BENCH_WARM_SECONDS:-180}
AFTER=$(cd "$1" && pwd)
BEFORE=""
[ -n "${2:-}" ] && BEFORE=$(cd "$2" && pwd)
for b in "$AFTER" $BEFORE; do
    [ -x "$b/bin/korvane" ] && [ -x "$b/bin/korvane-sim" ] || { echo "no $b/bin/korvane or korvane-sim"; exit 1; }
done
FLOOR=$AFTER/bench/korvane-floor
[ -x "$FLOOR" ] || { echo "no $FLOOR (built with KORVANE_BENCH=ON)"; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 1; }

tmp=$(mktemp -d)
xpid="" gpid="" kpid=""
stop_keys() {
    [ -n "$kpid" ] && { kill "$kpid" 2>/dev/null || true; wait "$kpid" 2>/dev/null || true; }
    kpid=""
}
cleanup() {
    stop_keys
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
. "$(dirname "$0")/../tests/cli/lib/xvfb.sh"
# Room for the window at zoom 3.
start_xvfb "$tmp" 1600x1600x24 || { echo "Xvfb did not start: $(cat "$tmp/xvfb.log")"; exit 1; }

HZ=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }   # utime + stime, clock ticks
now() { date +%s%N; }
results=$tmp/results   # lines: label state key value
touch "$results"
record() { echo "$1 $2 $3 $4" >> "$results"; }

# Fire held, the ship swept two seconds each way.
hold_keys() {
    xdotool keydown z
    (
        while :; do
            for d in Left Right; do
                xdotool keydown $d; sleep 2; xdotool keyup $d
            done
        done
    ) &
    kpid=$!
}

# The games measured, then what they are measured against.
LABELS=(after)
[ -n "$BEFORE" ] && LABELS=(before after)
FLOORS=(floor)
[ "$PROTOTYPE" = 1 ] && FLOORS+=(window)
MEASURED=("${LABELS[@]}" "${FLOORS[@]}")
build_of() { [ "$1" = before ] && echo "$BEFORE" || echo "$AFTER"; }
is_game() { [ "$1" = before ] || [ "$1" = after ]; }

# game_folder LABEL AUDIO ZOOM: a fresh installed copy of the label's game
# with the designed settings, the audio switches and the zoom given; its
# folders in $dir, the music cache the label's own for the whole run.
game_folder() {
    local build; build=$(build_of "$1")
    rm -rf "$dir"
    mkdir -p "$dir/bin" "$dir/share/korvane" "$dir/run" "$dir/config" "$tmp/cache-$1"
    chmod 700 "$dir/run"
    cp "$build/bin/korvane" "$dir/bin/"
    cp -r "$build/share/korvane/"* "$dir/share/korvane/"
    printf '1740,1800,1,1,1,1,1,1,19,0,0,0,0,0,%d,2,1,0\r\n' "$2" > "$dir/share/korvane/kavrin.ini"
    echo "zoom=$3" > "$dir/share/korvane/kavrin-view.ini"
}

# launch LABEL CAPTION COMMAND...: starts it with the run's folders and
# waits for its window (W).
launch() {
    local label=$1 caption=$2
    shift 2
    XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
        XDG_CACHE_HOME="$tmp/cache-$label" KORVANE_FRAME_LOG="$dir/frames.log" "$@" 2>"$dir/stderr.txt" &
    gpid=$!
    W=""
    for _ in $(seq 200); do
        W=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -1 || true)
        [ -n "$W" ] && break
        sleep 0.05
    done
    [ -n "$W" ] || { echo "no $label window: $(cat "$dir/stderr.txt")"; exit 1; }
}

# close_window: with its close box, as a player would; ended after ten seconds otherwise.
close_window() {
    if [ -x "$AFTER/tests/xclose" ]; then "$AFTER/tests/xclose" "$W" || true; else kill -TERM "$gpid"; fi
    for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$gpid" 2>/dev/null && kill -TERM "$gpid"
    wait "$gpid" || true
    gpid=""
}

# warm_cache LABEL: one game at the title until every tune of its program
# folder is in its music cache, the entries still for two seconds. A build
# that makes no cache folder within ten seconds has none.
warm_cache() {
    local label=$1 dir=$tmp/game W="" tunes music n sizes last="" still=0 waited=0
    game_folder "$label" 3 1
    tunes=$(find "$dir/share/korvane" -maxdepth 1 -name '*.mid' | wc -l)
    music=$tmp/cache-$label/korvane/music
    launch "$label" '^Korvane\(仮\)$' "$dir/bin/korvane"
    while [ "$waited" -lt "$WARM_SECONDS" ]; do
        sleep 1
        waited=$((waited + 1))
        if [ ! -d "$music" ]; then
            [ "$waited" -ge 10 ] && break
            continue
        fi
        n=$(find "$music" -maxdepth 1 -type f -name '*.pcm' | wc -l)
        sizes=$(find "$music" -maxdepth 1 -type f -name '*.pcm' -printf '%s\n' | sort | md5sum)
        if [ "$n" -ge "$tunes" ] && [ "$sizes" = "$last" ]; then
            still=$((still + 1))
            [ "$still" -ge 2 ] && break
        else
            still=0
        fi
        last=$sizes
    done
    close_window
    n=0
    [ -d "$music" ] && n=$(find "$music" -maxdepth 1 -type f -name '*.pcm' | wc -l)
    record "$label" cache tunes "$n/$tunes"
}

# floor_command LABEL STATE: the floor's command for the state.
floor_command() {
    local present=widget
    [ "$1" = window ] && present=window
    case $2 in
    play1) echo "$FLOOR --present $present --audio --zoom 1" ;;
    play3) echo "$FLOOR --present $present --audio --zoom 3" ;;
    title) echo "$FLOOR --present $present --zoom 1" ;;
    paused) echo "$FLOOR --present $present --still --zoom 1" ;;
    esac
}

# session LABEL STATE: one game (or floor) from launch to close.
session() {
    local label=$1 state=$2 audio=3 zoom=1 dir=$tmp/game W=""
    [ "$state" = paused ] && audio=0
    [ "$state" = play3 ] && zoom=3
    local t0; t0=$(now)
    if is_game "$label"; then
        game_folder "$label" "$audio" "$zoom"
        launch "$label" '^Korvane\(仮\)$' "$dir/bin/korvane"
    else
        rm -rf "$dir"
        mkdir -p "$dir/run"
        chmod 700 "$dir/run"
        # shellcheck disable=SC2046
        launch "$label" '^korvane-floor$' $(floor_command "$label" "$state")
    fi
    sleep 2
    xdotool windowfocus --sync "$W"
    case $state in
    play1 | play3) xdotool key F2; hold_keys; sleep 5 ;;
    paused)
        xdotool key F2; hold_keys; sleep 3
        stop_keys; xdotool keyup z Left Right; xdotool key F3; sleep 2 ;;
    title) sleep 3 ;;
    esac

    local g0 x0 c0 g1 x1 c1
    g0=$(ticks "$gpid"); x0=$(ticks "$xpid"); c0=$(now)
    sleep "$SECONDS_PER_STATE"
    g1=$(ticks "$gpid"); x1=$(ticks "$xpid"); c1=$(now)
    record "$label" "$state" hwm "$(awk '/^VmHWM/ { print $2 / 1024 }' "/proc/$gpid/status")"
    record "$label" "$state" threads "$(awk '/^Threads/ { print $2 }' "/proc/$gpid/status")"
    stop_keys
    xdotool keyup z Left Right
    close_window

    local secs frames
    secs=$(awk -v a="$c0" -v b="$c1" 'BEGIN { print (b - a) / 1e9 }')
    frames=$(awk -v a="$c0" -v b="$c1" '$1 >= a && $1 <= b' "$dir/frames.log" 2>/dev/null | wc -l)
    record "$label" "$state" cpu "$(awk -v g="$((g1 - g0))" -v hz="$HZ" -v s="$secs" 'BEGIN { print g / hz / s * 100 }')"
    record "$label" "$state" xcpu "$(awk -v g="$((x1 - x0))" -v hz="$HZ" -v s="$secs" 'BEGIN { print g / hz / s * 100 }')"
    record "$label" "$state" usframe "$(awk -v g="$((g1 - g0))" -v hz="$HZ" -v n="$frames" 'BEGIN { print n ? g / hz / n * 1e6 : 0 }')"
    [ -s "$dir/frames.log" ] &&
        record "$label" "$state" startup "$(awk -v t0="$t0" 'NR == 1 { print ($1 - t0) / 1e6 }' "$dir/frames.log")"
    # Periods between frames shown within the sampled window.
    awk -v a="$c0" -v b="$c1" '$1 >= a && $1 <= b { if (prev) print ($1 - prev) / 1e6; prev = $1 }' \
        "$dir/frames.log" 2>/dev/null | sort -n > "$dir/periods"
    awk -v l="$label" -v st="$state" '{ p[NR] = $1; s += $1 } END {
        if (NR == 0) exit
        printf "%s %s mean %f\n%s %s p99 %f\n%s %s max %f\n", l, st, s / NR, l, st, p[int(NR * 0.99 + 0.5)], l, st, p[NR] }' \
        "$dir/periods" >> "$results"
}

# The game's own work per frame: korvane-sim through the same keys, its CPU
# over frames 540 to 3000 of stage 1 (the difference of two runs, the
# quickest of five each, so start-up cancels out).
sim_work() {
    local label=$1 build; build=$(build_of "$1")
    awk 'BEGIN { print "40 menu mnuStart"; print "40 press z"; d = "left"
        for (f = 40; f < 3000; f += 40) { print f, "press", d; print f + 39, "release", d; d = d == "left" ? "right" : "left" } }' \
        > "$tmp/sim_input"
    cpu_of() {
        local best="" t
        for _ in 1 2 3 4 5; do
            t=$( { TIMEFORMAT='%3U %3S'; time "$build/bin/korvane-sim" --folder "$build/share/korvane" --god \
                --input "$tmp/sim_input" --frames "$1" >/dev/null; } 2>&1 | awk '{ print $1 + $2 }')
            best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (a == "" || b < a) ? b : a }')
        done
        echo "$best"
    }
    local short long
    short=$(cpu_of 540); long=$(cpu_of 3000)
    record "$label" sim usframe "$(awk -v a="$short" -v b="$long" 'BEGIN { print (b - a) / 2460 * 1e6 }')"
}

echo "measuring ${#LABELS[@]} build(s) and ${#FLOORS[@]} floor(s), $ROUNDS round(s), ${SECONDS_PER_STATE} s per state (load average $(cut -d' ' -f1-3 /proc/loadavg))"
for l in "${LABELS[@]}"; do warm_cache "$l"; done
for r in $(seq "$ROUNDS"); do
    for state in play1 play3 title paused; do
        for l in "${MEASURED[@]}"; do
            # The backing-store prototype is measured where the present is the cost.
            [ "$l" = window ] && [ "$state" != play1 ] && [ "$state" != play3 ] && continue
            session "$l" "$state"
        done
    done
    for l in "${LABELS[@]}"; do sim_work "$l"; done
done
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"

# fig LABEL STATE KEY: the median over the rounds.
fig() {
    awk -v l="$1" -v s="$2" -v k="$3" '$1 == l && $2 == s && $3 == k { v[++n] = $4 } END {
        if (!n) { print "-"; exit }
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        print n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }' "$results"
}
# text LABEL STATE KEY: a recorded word, as it is.
text() { awk -v l="$1" -v s="$2" -v k="$3" '$1 == l && $2 == s && $3 == k { v = $4 } END { print v == "" ? "-" : v }' "$results"; }
# figmax LABEL KEY: the largest median over the states.
figmax() {
    local m="" v
    for s in play1 play3 title paused; do
        v=$(fig "$1" "$s" "$2")
        [ "$v" = - ] && continue
        m=$(awk -v a="$m" -v b="$v" 'BEGIN { print (a == "" || b > a) ? b : a }')
    done
    echo "${m:--}"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else print a / b }'; }
# over_floor LABEL STATE KEY: a game's figure as a multiple of the floor's (the floor's own column: -).
over_floor() {
    if is_game "$1"; then ratio "$(fig "$1" "$2" "$3")" "$(fig floor "$2" "$3")"; else echo -; fi
}

row() {   # caption format target values...
    local caption=$1 format=$2 target=$3
    shift 3
    printf "%-44s" "$caption"
    for v in "$@"; do
        if [ "$v" = - ]; then printf " %10s" -; else printf " %10s" "$(printf "$format" "$v")"; fi
    done
    printf "   %s\n" "$target"
}
values() {   # a figure for every column: the function and its arguments after the label
    local f=$1
    shift
    for l in "${MEASURED[@]}"; do "$f" "$l" "$@"; done
}

echo
printf "%-44s" "SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
for l in "${MEASURED[@]}"; do printf " %10s" "$l"; done
printf "   target\n"
row "music cache, tunes warm" %s "" $(values text cache tunes)
row "play 1x, music + effects: CPU % of a core" %.2f "" $(values fig play1 cpu)
row "  x floor" %.2f "<= 1.2" $(values over_floor play1 cpu)
row "  CPU per frame, us" %.0f "" $(values fig play1 usframe)
row "  X server CPU %" %.2f "" $(values fig play1 xcpu)
row "play 3x, music + effects: CPU %" %.2f "" $(values fig play3 cpu)
row "  x floor" %.2f "<= 1.2" $(values over_floor play3 cpu)
row "  CPU per frame, us" %.0f "" $(values fig play3 usframe)
row "  X server CPU %" %.2f "" $(values fig play3 xcpu)
row "title, music + effects on: CPU %" %.2f "" $(values fig title cpu)
row "  x floor" %.2f "<= 1.2" $(values over_floor title cpu)
row "paused, audio off: CPU %" %.2f "<= 0.5" $(values fig paused cpu)
row "  x floor" %.2f "" $(values over_floor paused cpu)
row "  re-show period, mean ms" %.3f "50.0" $(values fig paused mean)
row "game's own work (korvane-sim), us per frame" %.1f "" $(values fig sim usframe)
ratios=()
for l in "${MEASURED[@]}"; do
    if is_game "$l"; then ratios+=("$(ratio "$(fig "$l" play1 usframe)" "$(fig "$l" sim usframe)")"); else ratios+=(-); fi
done
row "desktop / game's own work, play 1x" %.0f "" "${ratios[@]}"
row "frame period, play 1x: mean ms" %.3f "51.0" $(values fig play1 mean)
row "  99th percentile ms" %.3f "<= 52" $(values fig play1 p99)
row "  longest ms" %.3f "" $(values fig play1 max)
row "frame period, play 3x: mean ms" %.3f "51.0" $(values fig play3 mean)
row "  99th percentile ms" %.3f "<= 52" $(values fig play3 p99)
row "peak memory (VmHWM), MiB, play 1x" %.1f "<= 45" $(values fig play1 hwm)
row "  play 3x" %.1f "" $(values fig play3 hwm)
row "  title" %.1f "" $(values fig title hwm)
row "  largest state" %.1f "" $(values figmax hwm)
row "threads, most of any state" %.0f "<= 6" $(values figmax threads)
row "start-up: first frame after launch, ms" %.0f "" $(values fig play1 startup)
