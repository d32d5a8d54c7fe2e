// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 8: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind08 {

enum Word : int { Phase = 0, LeaveDX = 1, LeaveDY = 2, SpinDir = 3, Frame = 4 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind08
