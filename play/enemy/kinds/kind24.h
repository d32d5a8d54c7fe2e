// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 24: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind24 {

enum Word : int {
    HalfWidth = 0,
    Clock = 1,
    SwayPhase = 2,   // degrees
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind24
