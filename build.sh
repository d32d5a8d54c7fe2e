#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set up, build and run Korvane on Debian 12.
#   ./build.sh play   install what is missing, build, start the game
#   ./build.sh test   install what is missing, build, run every test
#   ./build.sh dist   install what is missing, build, write the release
#                     tarball build/korvane-VERSION.tar.xz
set -euo pipefail
cd "$(dirname "$0")"
what="${1:-play}"

PACKAGES=(
  cmake g++ make pkg-config build-essential
  qt6-base-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools
  libsdl2-dev libasound2-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-ipafont-gothic fonts-urw-base35
  libcairo2-dev libfreetype-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick sox
  openbox wmctrl x11-utils weston qt6-wayland
  clang libclang-rt-14-dev
  desktop-file-utils appstream man-db
  git xz-utils debhelper dpkg-dev lintian
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# The three builds are the presets of CMakePresets.json: release (build/),
# sanitize (build-asan/) and fuzz (build-fuzz/).
build() {
  cmake --preset "$1"
  cmake --build --preset "$1" -j"$(nproc)"
}

install_missing
build release
case "$what" in
  play)
    if [ -x build/bin/korvane ]; then
      exec build/bin/korvane
    else
      echo "The desktop game is not built yet; running the headless runner on stage 1."
      exec build/bin/korvane-sim --autopilot --frames 2000 --input /dev/stdin <<<"0 menu mnuStart"
    fi
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    chmod 700 "$XDG_RUNTIME_DIR"
    ctest --preset release -j"$(nproc)"
    # The game library and its headless tests once more under AddressSanitizer and
    # UndefinedBehaviorSanitizer (the benchmarks are built above already).
    build sanitize
    ctest --preset sanitize -j"$(nproc)"
    # The fuzz targets, briefly (clang's libFuzzer), and the golden replays from clang.
    build fuzz
    ctest --preset fuzz -j"$(nproc)"
    ;;
  dist)
    cmake --build --preset release --target dist
    ;;
  *)
    echo "usage: $0 play|test|dist" >&2
    exit 2
    ;;
esac
