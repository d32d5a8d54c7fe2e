// SPDX-License-Identifier: GPL-3.0-or-later
// Boss kind 130: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::boss130 {

enum Word : int { StepY = 0, StepX = 1, AttackCycle = 2 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::boss130
