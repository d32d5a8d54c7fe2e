// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own choices, kept in the view file beside kavrin.ini (the
// settings line itself never changes for them): the two volumes, and
// whether the game pauses itself while its window is out of sight.
#pragma once
#include <string>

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

} // namespace kv
