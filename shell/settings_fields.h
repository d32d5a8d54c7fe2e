// SPDX-License-Identifier: GPL-3.0-or-later
// The values of the "kavrin.ini" line, in the order the line holds them: the
// one list that reading and writing the file and start-up's copying into the
// settings all go through, so a new value of the line is added here alone.
#pragma once
#include <cstddef>
#include <type_traits>

#include "base/world.h"
#include "shell/settings_file.h"

namespace kv {

// What can be read into a field; a number outside is not read.
struct FieldRange {
    double lo, hi;
};
inline constexpr FieldRange kFlagRange{0, 1}, kI16Range{-32768, 32767}, kI32Range{-2147483648.0, 2147483647.0};

// A field that is no plain copy of a `Settings` field: start-up builds it
// from the window, the high scores or the menu checks.
inline constexpr std::nullptr_t kBuiltAtStartUp = nullptr;

// f(field of the record, its range, the `Settings` field it is or
// kBuiltAtStartUp) for each value, in line order.
template <typename R, typename F> constexpr void ForEachSettingsField(R& r, F f) {
    f(r.Left, kI32Range, kBuiltAtStartUp);
    f(r.Top, kI32Range, kBuiltAtStartUp);
    f(r.spflgEt, kFlagRange, &Settings::spflgEt);
    f(r.spflgMt, kFlagRange, &Settings::spflgMt);
    f(r.spflgBm, kFlagRange, &Settings::spflgBm);
    f(r.spflgEn, kFlagRange, &Settings::spflgEn);
    f(r.dsflgDots, kFlagRange, &Settings::dsflgDots);
    f(r.dsflgStar, kFlagRange, &Settings::dsflgStar);
    f(r.scrStars, FieldRange{0, 19}, &Settings::scrStars);
    f(r.flgDigest, kFlagRange, &Settings::flgDigest);
    f(r.DigestStage, FieldRange{0, 5}, &Settings::DigestStage);
    f(r.HiScoreEasy, kI32Range, kBuiltAtStartUp);
    f(r.HiScoreNormal, kI32Range, kBuiltAtStartUp);
    f(r.HiScoreHard, kI32Range, kBuiltAtStartUp);
    f(r.Audio, kI16Range, kBuiltAtStartUp);
    f(r.Difficulty, kI16Range, kBuiltAtStartUp);
    f(r.ShotMode, kI16Range, kBuiltAtStartUp);
    f(r.flgJoystick, kFlagRange, &Settings::flgJoystick);
}

// f(field of the record, the same field of `s`) for each value that is a
// plain copy of a setting.
template <typename R, typename S, typename F> constexpr void ForEachPlainSetting(R& r, S& s, F f) {
    ForEachSettingsField(r, [&](auto& field, FieldRange, auto member) {
        if constexpr (!std::is_null_pointer_v<decltype(member)>) f(field, s.*member);
    });
}

} // namespace kv
