// SPDX-License-Identifier: GPL-3.0-or-later
// The stage-script checker: every line the game will ignore, or read other
// than it looks, found with the game's own line splitter and value grammar.
#pragma once
#include <string>
#include <vector>

namespace kv {

struct ScriptFinding {
    int line = 0;           // 1-based; the last line for findings about the whole script
    bool warning = false;   // best effort: may be harmless in play
    std::string message;
};

// Reads the script at path as the game does. False when it cannot be read.
bool CheckScriptFile(const std::string& path, std::vector<ScriptFinding>& findings);

// "FILE:LINE: message" or "FILE:LINE: warning: message", the compiler convention.
std::string FormatFinding(const std::string& file, const ScriptFinding& f);

} // namespace kv
