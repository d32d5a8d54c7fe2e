// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
namespace kv {
void UpdatePlayer();
// True once the dying countdown has run out; the frame loop then ends the game.
bool ShipLost();
void UpdateMytamas();
void ManualVolley();
void AutoVolley();
void AddMytama(int16_t dx, int16_t dy, int16_t x, int16_t y);
} // namespace kv
