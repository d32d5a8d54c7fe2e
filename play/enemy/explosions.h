// SPDX-License-Identifier: GPL-3.0-or-later
// Explosions, small and big; a fresh one may fire back at the ship.
#pragma once
#include <cstdint>
namespace kv {
void AddBomb(int16_t x, int16_t y, int16_t frame);
void UpdateBombs();
} // namespace kv
