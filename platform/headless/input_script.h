// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's input file: lines "FRAME ACTION".
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "base/menu.h"
#include "base/seam/platform.h"

namespace kv {

struct InputEvent {
    enum Type { Press, Release, Menu, Answer } type = Press;
    int frame = 0;
    Key key = Key::Left;
    Mnu menu = Mnu::Start;
    kv::Answer answer = kv::Answer::Ok;
};

// Parses the whole text; on a bad line returns false with error naming its line number.
bool ParseInputScript(std::string_view text, std::vector<InputEvent>& out, std::string& error);
bool KeyByName(std::string_view name, Key& out);

} // namespace kv
