# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the desktop game: how they fail and skip, and
# the game in a temporary folder of its own, so that no settings, replays or
# screenshots of the user's are read or touched.
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# game_folder DIR BIN DATA: DIR/bin/korvane and its program folder
# DIR/share/korvane (a copy of DATA, without a kavrin.ini), with the XDG
# runtime, config, data and pictures folders inside DIR, exported.
game_folder() {
    local dir=$1 bin=$2 data=$3
    mkdir -p "$dir/bin" "$dir/share/korvane" "$dir/run" "$dir/config" "$dir/data" "$dir/pictures"
    chmod 700 "$dir/run"
    cp "$bin/korvane" "$dir/bin/"
    cp -r "$data"/* "$dir/share/korvane/"
    rm -f "$dir/share/korvane/kavrin.ini"
    export XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
        XDG_PICTURES_DIR="$dir/pictures"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
