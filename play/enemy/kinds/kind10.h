// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 10: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind10 {

enum Word : int {
    FallSpeed = 0,   // 0 or less: hovering
    AttackClock = 1,
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind10
