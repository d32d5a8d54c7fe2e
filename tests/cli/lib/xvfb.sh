# Sourced by the scripts that run the desktop game on a private X server.
# start_xvfb DIR [SCREEN]: starts Xvfb (screen WxH or WxHxDEPTH, 800x800x24
# unless given) with its log and display number in DIR, sets xpid and exports
# DISPLAY; returns non-zero when the server did not start.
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
}
