// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/input_script.h"

#include <charconv>

namespace kv {
namespace {

// Turns the text of an input script into events, one a line, stopping at the first bad line.
// ParseInputScript cuts out the lines and ParseLine splits each into a frame number, an action and
// one argument. Events come out in the order of the text, not sorted by frame. NextWord takes a
// word off the front of the view it is given, so repeated calls walk along the line and give an
// empty view once nothing is left.
std::string_view NextWord(std::string_view& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    std::string_view w = s.substr(i, j - i);
    s.remove_prefix(j);
    return w;
}

bool ParseLine(std::string_view line, InputEvent& ev, std::string& why) {
    std::string_view rest = line;
    std::string_view f = NextWord(rest);
    int frame = 0;
    auto r = std::from_chars(f.data(), f.data() + f.size(), frame);
    // from_chars stops without an error at the first character that is not a digit, so 12x would
    // pass as frame 12 without the pointer test.
    if (r.ec != std::errc() || r.ptr != f.data() + f.size() || frame < 0) {
        why = "bad frame number";
        return false;
    }
    ev.frame = frame;
    std::string_view action = NextWord(rest);
    std::string_view arg = NextWord(rest);
    // A fourth word is refused, so a # remark cannot follow an action on its line. A missing
    // argument gets past this test as an empty word and then matches no key or answer name.
    if (!NextWord(rest).empty()) {
        why = "too many words";
        return false;
    }
    if (action == "press" || action == "release") {
        ev.type = action == "press" ? InputEvent::Press : InputEvent::Release;
        if (!KeyByName(arg, ev.key)) {
            why = "unknown key";
            return false;
        }
    } else if (action == "menu") {
        ev.type = InputEvent::Menu;
        if (!MenuByName(arg, ev.menu)) {
            why = "unknown menu item";
            return false;
        }
    } else if (action == "answer") {
        ev.type = InputEvent::Answer;
        if (arg == "yes") ev.answer = Answer::Yes;
        else if (arg == "no") ev.answer = Answer::No;
        else if (arg == "ok") ev.answer = Answer::Ok;
        else if (arg == "cancel") ev.answer = Answer::Cancel;
        else {
            why = "unknown answer";
            return false;
        }
    } else {
        why = "unknown action";
        return false;
    }
    return true;
}

} // namespace

bool KeyByName(std::string_view n, Key& out) {
    static constexpr struct { const char* name; Key key; } kKeys[] = {
        {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
        {"z", Key::Z}, {"x", Key::X}, {"shift", Key::Shift}, {"ctrl", Key::Ctrl},
        {"pad8", Key::Pad8}, {"pad4", Key::Pad4}, {"pad6", Key::Pad6}, {"pad2", Key::Pad2},
    };
    for (const auto& k : kKeys)
        if (n == k.name) {
            out = k.key;
            return true;
        }
    return false;
}

bool ParseInputScript(std::string_view text, std::vector<InputEvent>& out, std::string& error) {
    out.clear();
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // On a last line without a newline nl is npos, and nl + 1 would wrap to 0: nothing would
        // be removed and the loop would not end.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Counted before blank and # lines are skipped, so the number in an error is the line's
        // true place in the text.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size() || line[i] == '#') continue;
        InputEvent ev;
        std::string why;
        if (!ParseLine(line, ev, why)) {
            // Events from the lines before this one stay in out.
            error = "input line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back(ev);
    }
    return true;
}

} // namespace kv
