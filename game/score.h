// SPDX-License-Identifier: GPL-3.0-or-later
// The stage bonuses and the high-score table (the score itself and the
// shield meter belong to the ship: play/player/score_line.h, play/player/damage.h).
#pragma once
#include <cstdint>

#include "play/player/damage.h"
#include "play/player/score_line.h"
namespace kv {

void ComputeStageResults();
void PrintHighScores(int16_t y);
// The high score of the checked difficulty.
int32_t& CurrentHiScore();
} // namespace kv
