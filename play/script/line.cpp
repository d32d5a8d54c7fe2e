// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/arith.h"
#include "play/script/line.h"

#include <cstring>

namespace kv {
namespace {

bool WordIs(const char* word, const char* end, const char* name) {
    size_t n = std::strlen(name);
    return static_cast<size_t>(end - word) == n && std::memcmp(word, name, n) == 0;
}

} // namespace

ScriptLineParts ParseScriptLine(char* line) {
    ScriptLineParts p;
    while (*line == ' ') ++line;
    p.text = line;
    p.args = line + std::strlen(line);
    if (*line == '\0' || *line == ';') return p;
    char* space = std::strchr(line, ' ');
    if (space) p.args = space;
    const char* end = p.args;
    // Case matters: "SET" or "set3,0,0" is a word the script does not know.
    if (WordIs(line, end, "wait")) p.command = ScriptCommand::Wait;
    else if (WordIs(line, end, "set")) p.command = ScriptCommand::Set;
    else if (WordIs(line, end, "setn")) p.command = ScriptCommand::Setn;
    else if (WordIs(line, end, "boss")) p.command = ScriptCommand::Boss;
    else if (WordIs(line, end, "warning")) p.command = ScriptCommand::Warning;
    else p.command = ScriptCommand::Other;
    return p;
}

int16_t ParseScriptNumber(const char* p, const char* end) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Whole part, capped well beyond the 16-bit range so no digit string overflows.
    int32_t whole = 0;
    bool digits = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        if (whole < 1000000) whole = whole * 10 + (*p - '0');
    }
    // The fraction only decides the rounding: above, below or exactly one half.
    int firstFraction = 0;
    bool restNonZero = false;
    if (p < end && *p == '.') {
        ++p;
        if (p < end && *p >= '0' && *p <= '9') {
            digits = true;
            firstFraction = *p - '0';
            for (++p; p < end && *p >= '0' && *p <= '9'; ++p)
                if (*p != '0') restNonZero = true;
        }
    }
    if (!digits) return 0;
    bool roundUp = firstFraction > 5 || (firstFraction == 5 && (restNonZero || (whole & 1)));
    if (roundUp) whole += 1;
    int32_t v = negative ? -whole : whole;
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return Wrap16(v);
}

} // namespace kv
