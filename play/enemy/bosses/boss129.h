// SPDX-License-Identifier: GPL-3.0-or-later
// Boss kind 129: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::boss129 {

enum Word : int {
    EntrySpeed = 0,   // 50, falling by 4 a frame, then negative
    WalkCounter = 1,
    WalkDir = 2,
    AttackCycle = 3,   // 0..279, from 215: the boss opens with a pause, a charge and the beam
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::boss129
