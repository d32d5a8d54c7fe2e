// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 23: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind23 {

enum Word : int { PostOffset = 0, Phase = 1, AimX = 2, AimY = 3 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind23
