// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 14: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind14 {

enum Word : int { Clock = 0, DriftSpeed = 1 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind14
