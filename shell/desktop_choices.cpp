// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/desktop_choices.h"

#include <charconv>

#include "shell/settings_file.h"

namespace kv {
namespace {
constexpr const char* kPauseWhenInactiveKey = "pause_when_inactive";
} // namespace

int ReadVolume(const std::string& programFolder, const char* key) {
    std::string text = ReadViewValue(programFolder, key);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0 || v > 100 || v % kVolumeStep)
        return 100;
    return v;
}

bool SaveVolumes(const std::string& programFolder, int musicPercent, int effectsPercent) {
    const bool music = WriteViewValue(programFolder, kMusicVolumeKey, std::to_string(musicPercent));
    const bool effects = WriteViewValue(programFolder, kEffectsVolumeKey, std::to_string(effectsPercent));
    return music && effects;
}

bool ReadPauseWhenInactive(const std::string& programFolder) {
    return ReadViewValue(programFolder, kPauseWhenInactiveKey) != "0";
}

bool SavePauseWhenInactive(const std::string& programFolder, bool on) {
    return WriteViewValue(programFolder, kPauseWhenInactiveKey, on ? "1" : "0");
}

} // namespace kv
