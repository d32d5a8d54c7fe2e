// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 27: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind27 {

enum Word : int { CoreY = 1, BurstLeft = 2 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind27
