// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
namespace kv {
// Shots against enemies, kills and their points, bullets against the ship.
void CheckHits();
// Base points of a kill of size s: (s³ \ 10000) x 10, s³ exact.
int32_t KillPoints(int32_t s);
// 5..1 by the vertical distance between enemy slot j's centre row and the ship's.
int16_t ProximityMultiplier(int16_t j);
} // namespace kv
