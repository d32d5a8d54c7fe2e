// SPDX-License-Identifier: GPL-3.0-or-later
// Boss kind 131: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::boss131 {

enum Word : int {
    EntranceCount = 0,   // 0..170, then 171
    TargetX = 1,
    TargetY = 2,
    AttackCycle = 3,
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::boss131
