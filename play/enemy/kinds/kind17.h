// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 17: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind17 {

enum Word : int { ShotTimer = 0, BobPhase = 3 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind17
