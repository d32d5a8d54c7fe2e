#!/usr/bin/env bash
# Set up, build and run Korvane on Debian 12.
#   ./build.sh play   install what is missing, build, start the game
#   ./build.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"
what="${1:-play}"

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools
  libsdl2-dev libasound2-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-ipafont-gothic fonts-urw-base35
  libcairo2-dev libfreetype-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick sox
  openbox wmctrl x11-utils weston qt6-wayland
  clang libclang-rt-14-dev
  desktop-file-utils appstream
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

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
}

install_missing
build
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
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The game library and its headless tests once more under AddressSanitizer and
    # UndefinedBehaviorSanitizer (the benchmarks are built above already).
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_DESKTOP=OFF -DKORVANE_BENCH=OFF
    cmake --build build-asan -j"$(nproc)"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    # The fuzz targets, briefly (clang's libFuzzer).
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORVANE_FUZZ=ON -DKORVANE_DESKTOP=OFF -DKORVANE_BENCH=OFF \
      -DKORVANE_FUZZ_SECONDS=10
    cmake --build build-fuzz -j"$(nproc)" --target korvane_fuzzers korvane-sim
    ctest --test-dir build-fuzz --output-on-failure -L 'fuzz|golden' -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
