// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
namespace kv {
// Puts lasers into free slots, dropping extras, and flies them by three rules.
void SpawnLaser(int16_t x, int16_t y, float vx, float vy);
void UpdateLasersHoming();
void UpdateLasersRightAngle();
void UpdateLasersAimOnce();
} // namespace kv
