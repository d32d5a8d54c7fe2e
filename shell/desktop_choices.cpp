// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/desktop_choices.h"

#include <charconv>

#include "shell/settings_file.h"

namespace kv {
namespace {
constexpr const char* kPauseWhenInactiveKey = "pause_when_inactive";
constexpr const char* kScaleKey = "scale";
constexpr const char* kRotateKey = "rotate";

struct ScaleName { ScaleMode mode; const char* name; };
// Parsing and naming share these rows, so a saved name reads back as the same mode; the first row
// is also the fallback name.
constexpr ScaleName kScaleNames[] = {{ScaleMode::Whole, "whole"}, {ScaleMode::Fill, "fill"}};
struct TurnNameOf { Turn turn; const char* name; };
constexpr TurnNameOf kTurnNames[] = {{Turn::None, "0"}, {Turn::Right, "90"}, {Turn::Left, "270"}};
} // namespace

int ReadVolume(const std::string& programFolder, const char* key) {
    std::string text = ReadViewValue(programFolder, key);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing characters, and from_chars itself reports overflow and
    // leading spaces. "45" gives 45, while "45%", "105" and "47" (47 % 5 is 2) all give 100.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0 || v > 100 || v % kVolumeStep)
        return 100;
    return v;
}

// The values are written unchecked, so pass multiples of kVolumeStep from 0 to 100; ReadVolume
// turns others into 100. Both writes run before the results are joined, so a failed first one does
// not skip the second.
bool SaveVolumes(const std::string& programFolder, int musicPercent, int effectsPercent) {
    const bool music = WriteViewValue(programFolder, kMusicVolumeKey, std::to_string(musicPercent));
    const bool effects = WriteViewValue(programFolder, kEffectsVolumeKey, std::to_string(effectsPercent));
    return music && effects;
}

bool ReadPauseWhenInactive(const std::string& programFolder) {
    // Only the exact text "0" switches it off; "00" or "false" still counts as on.
    return ReadViewValue(programFolder, kPauseWhenInactiveKey) != "0";
}

bool SavePauseWhenInactive(const std::string& programFolder, bool on) {
    return WriteViewValue(programFolder, kPauseWhenInactiveKey, on ? "1" : "0");
}

// The match is exact, including case: "Fill" is refused.
bool ParseScaleMode(std::string_view text, ScaleMode& out) {
    for (const ScaleName& n : kScaleNames)
        if (text == n.name) {
            out = n.mode;
            return true;
        }
    return false;
}

bool ParseTurn(std::string_view text, Turn& out) {
    for (const TurnNameOf& n : kTurnNames)
        if (text == n.name) {
            out = n.turn;
            return true;
        }
    return false;
}

const char* ScaleModeName(ScaleMode m) {
    for (const ScaleName& n : kScaleNames)
        if (n.mode == m) return n.name;
    return kScaleNames[0].name;
}

const char* TurnName(Turn t) {
    for (const TurnNameOf& n : kTurnNames)
        if (n.turn == t) return n.name;
    return kTurnNames[0].name;
}

ViewChoice ReadViewChoice(const std::string& programFolder) {
    ViewChoice v;
    // The parse results can be ignored because a refused text leaves the default in v. Each key
    // stands alone: "fill" with a rotation of "45" gives Fill and None.
    ParseScaleMode(ReadViewValue(programFolder, kScaleKey), v.scale);
    ParseTurn(ReadViewValue(programFolder, kRotateKey), v.turn);
    return v;
}

bool SaveViewChoice(const std::string& programFolder, const ViewChoice& v) {
    const bool scale = WriteViewValue(programFolder, kScaleKey, ScaleModeName(v.scale));
    const bool turn = WriteViewValue(programFolder, kRotateKey, TurnName(v.turn));
    return scale && turn;
}

} // namespace kv
