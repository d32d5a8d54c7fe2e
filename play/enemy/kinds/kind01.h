// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 1: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind01 {

enum Word : int {
    SideSpeed = 0,
    FallSpeed = 1,   // in units of 3 pixels
    DiveLeft = 2,
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind01
