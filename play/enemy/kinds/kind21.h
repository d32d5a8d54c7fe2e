// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 21: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind21 {

enum Word : int { Unfold = 0, VelX = 1, VelY = 2, ShotTimer = 3 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind21
