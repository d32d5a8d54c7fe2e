// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 4: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind04 {

enum Word : int { HomeX = 0, SideSpeed = 1, BurstPhase = 2 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind04
