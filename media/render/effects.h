// SPDX-License-Identifier: GPL-3.0-or-later
// Background stars and sparks (explosions: play/enemy/explosions.h).
#pragma once
#include <cstdint>
namespace kv {
void UpdateStars();
void AddDots(int16_t x, int16_t y, int16_t count);
void UpdateDots();
} // namespace kv
