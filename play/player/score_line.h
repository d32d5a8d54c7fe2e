// SPDX-License-Identifier: GPL-3.0-or-later
// The score and the score line under the playfield: what shooting an enemy
// and the stage bonus add to.
#pragma once
#include <cstdint>
#include <string>
namespace kv {

// The score line under the playfield; the desktop window shows these texts.
struct ScoreLine {
    std::string lblShotmode, lblLevel, lblPlus, lblScore;
};
extern ScoreLine scoreLine;

void AddScore(int32_t points, int16_t multiplier);
// The last nine characters of "000000000" and the number, into a buffer of
// the caller's (scores change every frame, so nothing is allocated here).
const char* NineDigits(int32_t v, char (&buf)[24]);

} // namespace kv
