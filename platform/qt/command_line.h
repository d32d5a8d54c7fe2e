// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop game's command line, read before any window opens. Each option
// is one row of the table in command_line.cpp; an option with a value takes
// it as "--name VALUE" or "--name=VALUE". Qt's own options (-platform,
// -session, ...) are left for QApplication.
#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "shell/desktop_choices.h"

namespace kv {

struct CommandLine {
    enum class Action { Play, Help, Version, Paths, Error };
    Action action = Action::Play;
    std::string error;   // one line, for Action::Error
    int stage = 0;       // --stage N: digest play of stage N (1..6); 0 none
    std::string lang;    // --lang ja|en|system for this run; "" the saved choice
    std::string stages;      // --stages DIR: the user stage folder for this run; "" the usual one
    std::string playStage;   // --play-stage FILE: that one script, played at once
    std::string replay;      // --replay FILE: that replay, played back at once
    std::optional<bool> fullscreen;   // --fullscreen / --windowed; none: as the view file says
    std::optional<ScaleMode> scale;   // --scale whole|fill for this run; none: as the view file says
    std::optional<Turn> turn;         // --rotate 0|90|270 for this run; none: as the view file says
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// The usage text for --help, one line per option. In English whatever the
// game's language: it is printed to a terminal before any window, where a
// Linux user reads usage text in English.
std::string UsageText();
// "korvane VERSION" and the build's own version (the commit it was built from).
std::string VersionText();
// Prints what --help, --version, --paths or a bad option ask for. Returns the exit
// code (0 help, version and paths, 2 a bad option) or -1 when the game should start.
int AnswerCommandLine(const CommandLine& c, std::FILE* out, std::FILE* err);

} // namespace kv
