// SPDX-License-Identifier: GPL-3.0-or-later
// The words the game shows in its message boxes and window caption, in the
// game's own Japanese. The desktop translates them by their source text;
// KV_TEXT marks a text for the translation tools and leaves it as it is.
#pragma once
#include <string>
#include <string_view>

#define KV_TEXT(context, text) text

namespace kv {

enum class Text : int {
    Title,              // the window caption and most boxes' title
    FpsCaption,         // %1: frames in the last second
    StageFileMissing,   // %1: the stage script's file name
    ColorDepth,         // %1: bits per pixel
    DigestTitle,
    DigestQuestion,
    CalibrationTitle,
    CalibrationPrompt,  // %1: CornerTopLeft or CornerBottomRight
    CornerTopLeft,
    CornerBottomRight,
    CalibrationDone,
    NoJoystick,
    UserStagesNote,     // %1: the user stage folder
    QuickPlayNote,      // %1: the script played
    NoJoystickKeys,     // the joystick chosen with none plugged in
    StageFileNotRegular,   // %1: the stage script's file name (a folder, a pipe, a device)
    StageFileUnreadable,   // %1: the stage script's file name (there, but not to be read)
    ReplayNotSaved,        // the score line's word for a replay that could not be written
    Practice,              // the score line's word while a practice game is played
    Count
};

// The contexts the translation tools file the game's texts under: these
// texts, and the menu captions of base/menu.cpp.
inline constexpr const char* kGameTextContext = "kv::GameText";
inline constexpr const char* kMenuContext = "kv::Menu";

const char* TextOf(Text t);
// The text with its "%1" replaced by arg.
std::string FillText(Text t, std::string_view arg);

} // namespace kv
