// SPDX-License-Identifier: GPL-3.0-or-later
// Boss kind 132: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::boss132 {

enum Word : int {
    Phase = 0,   // 0 while parts remain, then 1
    AttackCycle = 1,
    PartCountdown = 0,   // a destroyed part slot's own word: its wreck's shot countdown
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::boss132
