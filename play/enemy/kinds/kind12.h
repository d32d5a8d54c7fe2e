// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 12: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind12 {

enum Word : int {
    SideSpeed = 0,
    LifeClock = 1,   // 400 at spawn
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind12
