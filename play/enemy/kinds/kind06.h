// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 6: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind06 {

enum Word : int {
    Heading = 0,   // degrees
    Age = 1,
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind06
