// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
namespace kv {
// Fills the lowest free slot with the kind's catalogue entry; dropped when full.
void SpawnEnemy(int16_t kind, int16_t x, int16_t y);
} // namespace kv
