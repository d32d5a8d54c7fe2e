// SPDX-License-Identifier: GPL-3.0-or-later
// The turning core of the last boss, drawn by the last boss, by the gate
// (kind 27) and, after the last boss has fallen, by the frame loop.
#pragma once
#include <cstdint>

namespace kv {

struct Enemy;

// The core's animation word of the enemy that draws it.
enum CoreWord : int { CoreClock = 0 };

// Advances self's core clock and draws the core's frame at (x, y).
void DrawBossCore(Enemy& self, int16_t x, int16_t y);

} // namespace kv
