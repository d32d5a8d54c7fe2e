// SPDX-License-Identifier: GPL-3.0-or-later
// The ten built-in sound effects, by the resource numbers they are stored
// under; the game plays them and the sound generator makes them.
#pragma once
#include <cstdint>

namespace kv {

enum class Sfx : int16_t {
    SmallPop = 1000,   // the kill sound of the nearest class; also the first effect
    MediumBlast,
    LargeBlast,
    HitCrackle,        // the ship is hit
    StageChime,
    BossExplosion,
    WarningBeep,
    ChargeWhine,
    HeavyBeam,
    SlideHum,
};
constexpr int kSfxCount = 10;

constexpr int16_t SfxNumber(Sfx s) { return static_cast<int16_t>(s); }

} // namespace kv
