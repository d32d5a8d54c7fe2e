#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence line at the top of every tracked source file that lacks it:
#   // SPDX-License-Identifier: GPL-3.0-or-later    C and C++ sources
#   # SPDX-License-Identifier: GPL-3.0-or-later     CMake files and shell scripts
#                                                   (after a #! line)
# Usage: tools/spdx-header.sh [--check] [REPO]   (default: the repository it is in)
# --check changes nothing: it lists the files without the line and exits 1
# when there is one.
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
repo=${1:-$(dirname "$0")/..}
cd "$repo"
LINE='SPDX-License-Identifier: GPL-3.0-or-later'

# The files it covers: what git tracks with a name of source code.
sources() {
    git ls-files -z -- '*.cpp' '*.h' '*.c' '*.cmake' '*CMakeLists.txt' '*.sh' 'build.sh' | sort -zu
}
comment_of() {
    case "$1" in
        *.cpp|*.h|*.c) echo '//' ;;
        *) echo '#' ;;
    esac
}

missing=0
while IFS= read -r -d '' f; do
    [ -f "$f" ] && [ ! -L "$f" ] || continue
    # Already there, in the first lines (after a #! line or a title comment).
    head -n 5 "$f" | grep -qF "$LINE" && continue
    missing=$((missing + 1))
    if [ $check = 1 ]; then
        echo "$f"
        continue
    fi
    c=$(comment_of "$f")
    tmp=$(mktemp "$f.XXXXXX")
    if [ "$c" = '#' ] && head -n 1 "$f" | grep -q '^#!'; then
        { head -n 1 "$f"; echo "$c $LINE"; tail -n +2 "$f"; } > "$tmp"
    else
        { echo "$c $LINE"; cat "$f"; } > "$tmp"
    fi
    chmod --reference="$f" "$tmp"
    mv "$tmp" "$f"
done < <(sources)
if [ $check = 1 ] && [ $missing -gt 0 ]; then
    echo "$missing tracked source files lack the line \"$LINE\": run tools/spdx-header.sh"
    exit 1
fi
[ $check = 1 ] || echo "added the licence line to $missing files"
