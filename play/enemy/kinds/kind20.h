// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 20: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind20 {

enum Word : int { Frame = 0, FrameStep = 1, AttackClock = 2 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind20
