// SPDX-License-Identifier: GPL-3.0-or-later
// Which keyboard keys do what: the actions, two keys each. The six that
// steer and fire feed the game's own key slots (the player code reads Up,
// Pad8, Ctrl, Z ... as before, whatever keys the player chose for them); the
// rest are commands (pause, shot mode, and practice's: states, rewind, slow
// motion, frame step, fast forward, the overlays). Kept in "kavrin-keys.ini" beside kavrin.ini,
// one "up1=Up" line per key, in Qt's portable names ("Num+8"; empty: none).
#pragma once
#include <QString>
#include <array>
#include <string>
#include <string_view>

#include "base/seam/platform.h"
#include "shell/settings_file.h"

class QKeyEvent;

namespace kv {

enum class KeyAction : int {
    Up, Down, Left, Right, FireWide, FireNarrow, Pause, ShotMode,
    // Practice and replays (desktop/practice_desktop.h says when each works).
    SaveState, LoadState, StateSlot, Rewind, SlowMotion, FrameStep, FastForward, HitBoxes, InputDisplay,
    Count
};
inline constexpr int kKeyActions = static_cast<int>(KeyAction::Count);
inline constexpr int kKeysPerAction = 2;
inline constexpr const char* kKeyMapFileName = kKeysFileName;

// A key as Qt names it, with Qt::KeypadModifier for the keypad's keys; 0 none.
using KeyCode = int;

// The key of an event: the keypad's keys by their digits whatever Num Lock
// says (keypad 8 is "Num+8" with Num Lock on and off).
KeyCode KeyCodeOf(const QKeyEvent& e);
// The key's name for the player ("Num+8", "Ctrl", "F3"); "" for none.
QString KeyName(KeyCode k);
// Keys the menus keep for themselves (F1, F2, Esc, Alt ...): never bound.
bool KeyReserved(KeyCode k);
// The caption of an action in the key dialog, in the current language.
QString ActionCaption(KeyAction a);

class KeyMap {
public:
    // Today's keys: cursor keys and keypad 8/4/6/2, Ctrl/Z, Shift/X, F3/P; no
    // shot-mode key; F4 save state, F7 load state, Q state slot, Backspace/R
    // rewind, S slow motion, Period/N frame step, F fast forward, H hit boxes,
    // I input display.
    static KeyMap Defaults();

    KeyCode At(KeyAction a, int slot) const { return keys_[static_cast<int>(a)][slot]; }
    void Set(KeyAction a, int slot, KeyCode k) { keys_[static_cast<int>(a)][slot] = k; }
    // The action and slot bound to k; false when none is.
    bool Find(KeyCode k, KeyAction& a, int& slot) const;
    bool operator==(const KeyMap&) const = default;

    // The file's text, and back: a line missing or unreadable, or a map in
    // which one key does two things, gives the defaults for it.
    std::string Format() const;
    static KeyMap Parse(std::string_view text);

private:
    std::array<std::array<KeyCode, kKeysPerAction>, kKeyActions> keys_{};
};

// The game's key slot an action's key feeds; false for the commands.
bool GameKeyOf(KeyAction a, int slot, Key& out);

// kavrin-keys.ini in the settings folder; the defaults when there is none.
KeyMap ReadKeyMap(const std::string& programFolder);
bool WriteKeyMap(const std::string& programFolder, const KeyMap& map);

} // namespace kv
