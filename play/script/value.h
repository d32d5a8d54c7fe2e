// SPDX-License-Identifier: GPL-3.0-or-later
// The value grammar of a script line, one value at a time. The interpreter
// and the checker both read values here, so they cannot disagree on a line.
#pragma once
#include <cstdint>
#include <cstring>

#include "base/arith.h"
#include "play/script/line.h"

namespace kv {

// Deeper nests than any line can hold (a line is at most kScriptLineMax
// characters); past this a value reads as a plain number, so a long text
// handed in by other code cannot exhaust the stack.
inline constexpr int kMaxValueNesting = 200;

// Reads one value from the front of p and moves p past it and the comma that
// ends it. Source supplies what a value reads from outside its text:
//   double Draw()              one random number in [0, 1), for "rnd"
//   int16_t Slot0X(), Slot0Y() enemy slot 0's position, for "x+" and "y+"
//   void Number(begin, end, endedByComma, value)
//                              each plain number read: its text and its value
template <typename Source> int16_t ReadScriptValue(const char*& p, Source& src, int depth = 0) {
    auto startsWith = [&](const char* word) { return std::strncmp(p, word, std::strlen(word)) == 0; };
    while (*p == ' ') ++p;
    // departs: script-values-saturate
    if (depth < kMaxValueNesting) {
        if (startsWith("rnd")) {
            p += 3;
            int32_t a = ReadScriptValue(p, src, depth + 1);
            int32_t b = ReadScriptValue(p, src, depth + 1);
            double r = src.Draw();
            return Sat16(static_cast<int64_t>(Int(r * (b - a + 1))) + a);
        }
        if (startsWith("w-")) { p += 2; int32_t v = ReadScriptValue(p, src, depth + 1); return Sat16(333 - v); }
        if (startsWith("h-")) { p += 2; int32_t v = ReadScriptValue(p, src, depth + 1); return Sat16(461 - v); }
        if (startsWith("x+")) { p += 2; int32_t v = ReadScriptValue(p, src, depth + 1); return Sat16(v + src.Slot0X()); }
        if (startsWith("y+")) { p += 2; int32_t v = ReadScriptValue(p, src, depth + 1); return Sat16(v + src.Slot0Y()); }
    }
    const char* comma = std::strchr(p, ',');
    const char* end = comma ? comma : p + std::strlen(p);
    int16_t v = ParseScriptNumber(p, end);
    src.Number(p, end, comma != nullptr, v);
    p = comma ? comma + 1 : end;
    return v;
}

} // namespace kv
