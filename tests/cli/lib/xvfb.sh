# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the desktop game on a private X server.
# start_xvfb DIR [SCREEN]: starts Xvfb (screen WxH or WxHxDEPTH, 800x800x24
# unless given) with its log and display number in DIR, sets xpid and exports
# DISPLAY; returns non-zero when the server did not start or does not answer.
start_xvfb() {
    local dir=$1 screen=${2:-800x800x24}
    case "$screen" in *x*x*) ;; *) screen=${screen}x24 ;; esac
    exec 3>"$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    xpid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || return 1
    export DISPLAY=":$(head -1 "$dir/display")"
    # On a loaded machine the first clients may come before the server takes
    # them: wait until it answers.
    command -v xprop >/dev/null || return 0
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && return 0
        kill -0 "$xpid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
