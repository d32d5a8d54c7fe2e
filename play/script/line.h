// SPDX-License-Identifier: GPL-3.0-or-later
// The stage script's line syntax and plain numbers, with no game state:
// a line is split here and carried out by the interpreter.
#pragma once
#include <cstdint>

namespace kv {

enum class ScriptCommand : uint8_t {
    Skip,      // empty after its leading spaces, or a ";" comment
    Wait,
    Set,
    Setn,
    Boss,
    Warning,
    Other,     // any other word: ignored
};

struct ScriptLineParts {
    ScriptCommand command = ScriptCommand::Skip;
    char* text = nullptr;   // the line after its leading spaces
    char* args = nullptr;   // from the first space on; "" when the line holds none
};

// Splits a line in place (no copy; the parts point into it). Only spaces
// count as blanks: a tab-indented line is a word that is none of the five.
ScriptLineParts ParseScriptLine(char* line);

// The leading decimal number of [begin, end) ("12.5xyz" gives 12), halves
// to the even neighbour, saturated to the 16-bit range; 0 when there is none.
int16_t ParseScriptNumber(const char* begin, const char* end);

} // namespace kv
