#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# docs/behaviour.md and the "// kept:" / "// departs:" tags in the code agree:
# the same tags, of the same kind, in the same files, each tag inside the
# function its entry names (the function's name is the nearest definition
# above the tag, or the line right below it).
set -eu
root=$(cd "$3/.." && pwd)
doc=$root/docs/behaviour.md
cd "$root"
fail=0
# Entries: "- **TAG**: ... (`FILE:FUNCTION`)" under "## Kept rules" or "## Departures and choices".
entries=$(awk '/^## Kept rules/{k="kept"} /^## Departures/{k="departs"}
    /^- \*\*/ { tag=$0; sub(/^- \*\*/, "", tag); sub(/\*\*.*/, "", tag);
                loc=$0; sub(/.*\(`/, "", loc); sub(/`\)$/, "", loc); print k, tag, loc }' "$doc" | sort)
tags=$(grep -rnoE '// (kept|departs): [a-z0-9-]+' --include='*.cpp' --include='*.h' \
        base media play game shell platform tools 2>/dev/null |
       sed -E 's#^([^:]+):([0-9]+):// (kept|departs): (.*)#\3 \4 \1 \2#' | sort)
[ -n "$entries" ] || { echo "no entries in $doc"; exit 1; }
dup=$(echo "$tags" | awk '{print $2}' | sort | uniq -d)
[ -z "$dup" ] || { echo "tags used twice in the code: $dup"; fail=1; }
dup=$(echo "$entries" | awk '{print $2}' | sort | uniq -d)
[ -z "$dup" ] || { echo "entries listed twice: $dup"; fail=1; }
while read -r kind tag loc; do
    file=${loc%%:*}; fn=${loc#*:}
    line=$(echo "$tags" | awk -v k="$kind" -v t="$tag" -v f="$file" '$1 == k && $2 == t && $3 == f {print $4}')
    if [ -z "$line" ]; then echo "$kind: $tag is listed for $file but not tagged there"; fail=1; continue; fi
    # The nearest line above the tag that starts a definition, and the line below it.
    above=$(head -n "$line" "$file" | grep -nE '^[A-Za-z].*\(' | tail -1 | cut -d: -f2-)
    below=$(sed -n "$((line + 1))p" "$file")
    case "$above$below" in
        *"$fn("*|*"::$fn("*|*" $fn("*) ;;
        *) echo "$kind: $tag in $file:$line is not inside $fn"; fail=1 ;;
    esac
done <<< "$entries"
while read -r kind tag file line; do
    [ -n "$kind" ] || continue
    echo "$entries" | grep -qE "^$kind $tag $file:" || { echo "$file:$line tags \"$kind: $tag\", which docs/behaviour.md does not list under that kind"; fail=1; }
done <<< "$tags"
[ $fail = 0 ] && echo ok
exit $fail
