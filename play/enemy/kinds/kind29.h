// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 29: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind29 {

enum Word : int { SideSpeed = 0, AttackClock = 1 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind29
