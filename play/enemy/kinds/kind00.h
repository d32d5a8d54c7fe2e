// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 0: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind00 {

enum Word : int {
    Step = 0,
    Frame = 1,
    WeavePhase = 2,   // degrees
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind00
