// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar as a model: every item's check and enabled state. The game
// reads a check wherever it needs the difficulty, shot mode, audio, pause,
// no-wait or fps switch; the desktop window mirrors this model.
#pragma once
#include <string_view>

namespace kv {

enum class Mnu : int {
    Game, Start, Pause, Break, Minus2, End,
    Option, Music, Sound, Minus3, Difficulty, Easy, Normal, Hard, Change, Auto, Manual,
    Program, Minus, Fps, Nowait,
    Help, Context, Minus4, Version,
    View, Zoom1, Zoom2, Zoom3,   // the View menu (window zoom), a later addition
    ZoomFit, Minus5, FullScreen, // fit to the screen, fullscreen
    Count
};

struct MenuItem {
    const char* name;     // window name, e.g. "mnuStart"
    const char* caption;  // exact caption with its & access key (translated on the desktop under kv::Menu)
    const char* shortcut; // "F2" or ""
    bool checked;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};

// Every item's check and enabled state as the player has left them; filled
// from the menu table on first use. The program's one bar is ProgramState's.
class MenuBar {
public:
    MenuItem& Item(Mnu m);
    // Every item back to the menu table's initial state.
    void Reset();
    bool operator==(const MenuBar&) const = default;

private:
    MenuItem items_[static_cast<int>(Mnu::Count)] = {};
    bool ready_ = false;
};

// An item of the program's menu bar.
MenuItem& MenuOf(Mnu m);
inline bool Checked(Mnu m) { return MenuOf(m).checked; }
inline void SetChecked(Mnu m, bool c) { MenuOf(m).checked = c; }
inline bool Enabled(Mnu m) { return MenuOf(m).enabled; }
inline void SetEnabled(Mnu m, bool e) { MenuOf(m).enabled = e; }
// Flag value of a check as the game stores it: -1 checked, 0 not.
inline short CheckFlag(Mnu m) { return Checked(m) ? -1 : 0; }

// Finds an item by its window name ("mnuStart"); returns false if unknown.
bool MenuByName(std::string_view name, Mnu& out);
// Puts every item back to the menu table's initial state.
void ResetMenus();

} // namespace kv
