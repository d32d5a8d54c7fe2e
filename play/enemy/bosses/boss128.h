// SPDX-License-Identifier: GPL-3.0-or-later
// Boss kind 128: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::boss128 {

enum Word : int { AttackCycle = 0, DirX = 1, FallSpeed = 2 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::boss128
