// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own choices, kept in the view file beside kavrin.ini (the
// settings line itself never changes for them): the two volumes, whether
// the game pauses itself while its window is out of sight, and how the
// picture is enlarged and turned.
#pragma once
#include <string>
#include <string_view>

namespace kv {

inline constexpr const char* kMusicVolumeKey = "music_volume";
inline constexpr const char* kEffectsVolumeKey = "effects_volume";
// Volumes are percents in steps of this many.
inline constexpr int kVolumeStep = 5;

// The volume kept under key, 0..100 in steps of kVolumeStep; 100 when
// missing or unreadable.
int ReadVolume(const std::string& programFolder, const char* key);
// Both volumes; false if either could not be written.
bool SaveVolumes(const std::string& programFolder, int musicPercent, int effectsPercent);

// On unless the player switched it off.
bool ReadPauseWhenInactive(const std::string& programFolder);
bool SavePauseWhenInactive(const std::string& programFolder, bool on);

// How the picture is enlarged: by whole multiples only (the window's sizes
// per zoom), or as large as the screen or window holds ("sharp bilinear":
// the largest whole multiple, then one smooth fractional step).
enum class ScaleMode { Whole, Fill };
// How the picture is turned for a monitor on its side: a quarter turn
// clockwise (the playfield's top on the screen's right) or anticlockwise.
enum class Turn { None, Right, Left };
struct ViewChoice {
    ScaleMode scale = ScaleMode::Whole;
    Turn turn = Turn::None;
    bool operator==(const ViewChoice&) const = default;
};

// "whole" / "fill"; false for anything else (out left as it was).
bool ParseScaleMode(std::string_view text, ScaleMode& out);
// "0" / "90" / "270" (degrees clockwise); false for anything else.
bool ParseTurn(std::string_view text, Turn& out);
const char* ScaleModeName(ScaleMode m);
const char* TurnName(Turn t);
// scale= and rotate= of the view file; whole and unturned for what is
// missing or unreadable.
ViewChoice ReadViewChoice(const std::string& programFolder);
// Both keys; false if either could not be written.
bool SaveViewChoice(const std::string& programFolder, const ViewChoice& v);

} // namespace kv
