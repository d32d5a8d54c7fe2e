// SPDX-License-Identifier: GPL-3.0-or-later
// Boss kind 133: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::boss133 {

enum Word : int {
    SpeedX = 1,   // in tenths of a pixel per frame
    SpeedY = 2,
    AttackCycle = 3,
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::boss133
