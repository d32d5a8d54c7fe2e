#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/spdx-header.sh on a small repository: each kind of file gets the line
# in its own comment form, a #! line stays first, a file that has the line or
# is not tracked is left alone, and a second run changes nothing.
# Usage: spdx_header.sh SOURCE_DIR
set -euo pipefail
SCRIPT=$(cd "$1" && pwd)/tools/spdx-header.sh
command -v git >/dev/null || { echo "skipped: no git"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
L='SPDX-License-Identifier: GPL-3.0-or-later'

cd "$work"
git init -q .
mkdir -p core tools
printf 'int main() { return 0; }\n' > core/a.cpp
printf '#pragma once\n' > core/a.h
printf '#!/bin/bash\necho hi\n' > tools/run.sh
chmod +x tools/run.sh
printf 'add_library(x a.cpp)\n' > CMakeLists.txt
printf '// %s\n// already\n' "$L" > core/done.cpp
printf 'stage text\n' > core/stage1.scb
printf 'int untracked;\n' > core/new.cpp
git add core/a.cpp core/a.h tools/run.sh CMakeLists.txt core/done.cpp core/stage1.scb

bash "$SCRIPT" --check . > "$work/list" && fail "--check passed with files lacking the line"
[ "$(sort "$work/list" | grep -v 'run tools')" = "$(printf '%s\n' CMakeLists.txt core/a.cpp core/a.h tools/run.sh)" ] ||
    fail "--check listed: $(cat "$work/list")"
git diff --quiet || fail "--check changed a file"

bash "$SCRIPT" . >/dev/null
[ "$(head -1 core/a.cpp)" = "// $L" ] || fail "a.cpp: $(head -1 core/a.cpp)"
[ "$(sed -n 2p core/a.cpp)" = "int main() { return 0; }" ] || fail "a.cpp lost its first line"
[ "$(head -1 core/a.h)" = "// $L" ] || fail "a.h: $(head -1 core/a.h)"
[ "$(head -1 CMakeLists.txt)" = "# $L" ] || fail "CMakeLists.txt: $(head -1 CMakeLists.txt)"
[ "$(head -1 tools/run.sh)" = "#!/bin/bash" ] || fail "run.sh lost its #! line"
[ "$(sed -n 2p tools/run.sh)" = "# $L" ] || fail "run.sh: $(sed -n 2p tools/run.sh)"
[ -x tools/run.sh ] || fail "run.sh is no longer executable"
[ "$(grep -c SPDX core/done.cpp)" = 1 ] || fail "done.cpp got a second line"
grep -q SPDX core/stage1.scb && fail "a stage script got the line"
grep -q SPDX core/new.cpp && fail "an untracked file got the line"
git add -u
before=$(git write-tree)
bash "$SCRIPT" . >/dev/null
git add -u
[ "$(git write-tree)" = "$before" ] || fail "a second run changed something"
bash "$SCRIPT" --check . >/dev/null || fail "--check fails after the run"
echo ok
