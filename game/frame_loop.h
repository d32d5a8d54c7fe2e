// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
namespace kv {
// Runs frames until the platform reports that the program is ending.
void RunFrameLoop();
// One pass of the loop: clear, mode work, present and pause, pace.
void RunFrame();
void StartStage(int16_t stage);
void StartCommand();
void ResetCommand();
// The LoopCount a game on lap (1..5) plays with: 0, 1, 2, 3, 5, as the
// endings count the passes.
int16_t LoopCountForLap(int16_t lap);
// The end of the ship's dying countdown: back to the title's game-over display.
void GameOver();
} // namespace kv
