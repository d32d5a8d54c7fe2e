// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 19: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind19 {

enum Word : int {
    Appearance = 0,   // 9, 19, ... 129
    AttackClock = 1,
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind19
