// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy bullets and aiming.
#pragma once
#include <cstdint>
namespace kv {
void FireEntama(int16_t x, int16_t y, int16_t angle, float speed, int16_t sheet);
void FireRing(int16_t x, int16_t y, int16_t firstAngle, float speed, int16_t count, int16_t step, int16_t sheet);
void FireAimed(int16_t x, int16_t y, int16_t angle, int16_t speed, int16_t spread, int16_t sheet);
// Whole-degree direction from (x, y) to the ship's centre, -90..269.
// The aiming word: degrees from (x, y) towards (tx, ty), rounded the game's way.
int16_t AngleTo(int16_t x, int16_t y, int32_t tx, int32_t ty);
// Towards the ship's centre.
int16_t AngleToPlayer(int16_t x, int16_t y);
void UpdateEntamas();
} // namespace kv
