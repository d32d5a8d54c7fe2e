// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 9: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind09 {

enum Word : int { Phase = 0 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind09
