// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 11: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind11 {

enum Word : int { Frame = 0, ShotTimer = 1, SpinDir = 2 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind11
