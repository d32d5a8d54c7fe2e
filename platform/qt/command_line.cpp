// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/command_line.h"

#include <charconv>

#include "platform/qt/language.h"
#include "platform/qt/paths_text.h"
#include <string_view>

// KORVANE_VERSION and KORVANE_BUILD_VERSION, written at every build.
#include "build_version.h"

namespace kv {
namespace {

// One option: its name, the name of its value (nullptr: none), its help line
// and what it sets. A fault in the value is reported through error.
struct Option {
    const char* name;
    const char* value;
    const char* help;
    // Receives an empty value for an option that takes none. Text left in error makes
    // ParseCommandLine stop with Action::Error.
    void (*apply)(CommandLine& c, std::string_view value, std::string& error);
};

void SetStage(CommandLine& c, std::string_view v, std::string& error) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Comparing end with the end of the text rejects trailing characters: "3x" parses as 3 but
    // stops one short. Empty text and numbers too large for an int come back through ec, and 0 and
    // 7 fail the range check.
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 6) {
        error = "bad --stage value (1 to 6): " + std::string(v);
        return;
    }
    c.stage = n;
}

void SetLanguage(CommandLine& c, std::string_view v, std::string& error) {
    if (!ParseLanguageChoice(v)) {
        error = "--lang takes ja, en or system, not \"" + std::string(v) + "\"";
        return;
    }
    // The text itself is kept rather than the parsed choice, since an empty string stands for no
    // option given.
    c.lang = std::string(v);
}

void SetScale(CommandLine& c, std::string_view v, std::string& error) {
    // Left unset here, and read only after ParseScaleMode has succeeded.
    ScaleMode m;
    if (!ParseScaleMode(v, m)) {
        error = "--scale takes whole or fill, not \"" + std::string(v) + "\"";
        return;
    }
    c.scale = m;
}

void SetTurn(CommandLine& c, std::string_view v, std::string& error) {
    Turn t;
    if (!ParseTurn(v, t)) {
        error = "--rotate takes 0, 90 or 270, not \"" + std::string(v) + "\"";
        return;
    }
    c.turn = t;
}

// Both the parser and the help text walk this table, so a new row is accepted and listed at once,
// in this order. Setters overwrite: "--fullscreen --windowed" ends up windowed.
constexpr Option kOptions[] = {
    {"--help", nullptr, "show this help and exit",
     [](CommandLine& c, std::string_view, std::string&) { c.action = CommandLine::Action::Help; }},
    {"--version", nullptr, "show the version and exit",
     [](CommandLine& c, std::string_view, std::string&) {
         // Help wins over the version in either order, because --help sets the action
         // unconditionally while this row only replaces Play. Between --version and --paths, the
         // first one given wins.
         if (c.action == CommandLine::Action::Play) c.action = CommandLine::Action::Version;
     }},
    {"--paths", nullptr, "show where the game keeps its files and exit",
     [](CommandLine& c, std::string_view, std::string&) {
         if (c.action == CommandLine::Action::Play) c.action = CommandLine::Action::Paths;
     }},
    {"--stage", "N", "digest play of stage N (1 to 6), started at once", SetStage},
    {"--stages", "DIR", "stage scripts and tunes of your own from DIR, this run only",
     [](CommandLine& c, std::string_view v, std::string&) { c.stages = std::string(v); }},
    {"--play-stage", "FILE", "play the stage script FILE at once, high scores untouched",
     [](CommandLine& c, std::string_view v, std::string&) { c.playStage = std::string(v); }},
    {"--fullscreen", nullptr, "start in fullscreen",
     [](CommandLine& c, std::string_view, std::string&) { c.fullscreen = true; }},
    {"--windowed", nullptr, "start in a window",
     [](CommandLine& c, std::string_view, std::string&) { c.fullscreen = false; }},
    {"--scale", "whole|fill", "whole pixels only, or fill the screen or window (this run)", SetScale},
    {"--rotate", "0|90|270", "turn the picture clockwise for a monitor on its side (this run)", SetTurn},
    {"--replay", "FILE", "play the replay FILE back",
     [](CommandLine& c, std::string_view v, std::string&) { c.replay = std::string(v); }},
    {"--lang", "ja|en|system", "the language of the menus and dialogs for this run", SetLanguage},
};

// Qt's own options, which QApplication takes out of the command line itself.
struct QtOption { const char* name; bool value; };
// Names are stored without dashes. The flag tells whether the next argument belongs to the option
// and must be skipped with it.
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"style", true}, {"stylesheet", true}, {"session", true}, {"display", true}, {"geometry", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true}, {"qwindowicon", true}, {"name", true},
    {"title", true}, {"reverse", false}, {"widgetcount", false}, {"nograb", false}, {"dograb", false},
    {"sync", false},
};

const QtOption* QtOptionNamed(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return nullptr;
    // One dash or two are accepted, so "-style" and "--style" both compare as "style". The size
    // check above makes arg[1] valid to read.
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    for (const QtOption& q : kQtOptions)
        if (arg == q.name) return &q;
    return nullptr;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    // Returns a copy of c, with the choices read so far still in it. Error replaces any earlier
    // action, so "--help --bogus" reports the bad option instead of printing the help.
    auto fail = [&c](std::string text) {
        c.action = CommandLine::Action::Error;
        c.error = std::move(text);
        return c;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (const QtOption* q = QtOptionNamed(arg)) {
            // Steps over the value too; otherwise the "offscreen" of "-platform offscreen" would
            // be refused as an unexpected argument. If the value is missing, i passes argc and the
            // loop simply ends.
            if (q->value) ++i;
            continue;
        }
        std::string_view name = arg, value;
        bool inlineValue = false;
        // The split is at the first equals sign, so "--stages=a=b" gives the value "a=b".
        // inlineValue is kept apart from value because "--stage=" does carry a value, an empty
        // one, and must not take the next argument.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const Option* found = nullptr;
        // Only the full name matches; there are no abbreviations. Names in the table must stay
        // unique, as the last match would win.
        for (const Option& o : kOptions)
            if (name == o.name) found = &o;
        if (!found) {
            if (arg.starts_with("-")) return fail("unknown option " + std::string(name) + " (see --help)");
            return fail("unexpected argument " + std::string(arg) + " (see --help)");
        }
        if (found->value && !inlineValue) {
            if (i + 1 >= argc) return fail(std::string(name) + " needs a value " + found->value);
            // The next argument is taken as it stands, even if it begins with a dash. Advancing i
            // keeps it from being read again as an option.
            value = argv[++i];
        } else if (!found->value && inlineValue) {
            return fail(std::string(name) + " takes no value");
        }
        std::string error;
        found->apply(c, value, error);
        if (!error.empty()) return fail(error);
    }
    return c;
}

std::string UsageText() {
    std::string text = "Usage: korvane [options]\nKorvane(仮), a vertical shoot-'em-up.\n\nOptions:\n";
    for (const Option& o : kOptions) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Help lines start at column 22: "  --stage N" is 11 characters and gets 11 spaces. A left
        // part of 22 or more is not cut but followed by two spaces, so its help text starts
        // further right.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        text += left + o.help + "\n";
    }
    text += "\nQt's own options (-platform, -style, ...) are understood as well.\n";
    return text;
}

std::string VersionText() {
    return std::string("korvane ") + KORVANE_VERSION + " (build " + KORVANE_BUILD_VERSION + ")\n";
}

int AnswerCommandLine(const CommandLine& c, std::FILE* out, std::FILE* err) {
    switch (c.action) {
    case CommandLine::Action::Help: std::fputs(UsageText().c_str(), out); return 0;
    case CommandLine::Action::Version: std::fputs(VersionText().c_str(), out); return 0;
    case CommandLine::Action::Paths: std::fputs(PathsText().c_str(), out); return 0;
    // Errors go to err, which keeps out for text that was asked for.
    case CommandLine::Action::Error: std::fprintf(err, "korvane: %s\n", c.error.c_str()); return 2;
    case CommandLine::Action::Play: break;
    }
    // Reached only for Play; -1 cannot be confused with the exit codes 0 and 2.
    return -1;
}

} // namespace kv
