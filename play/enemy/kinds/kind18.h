// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 18: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind18 {

enum Word : int {
    Frame = 0,
    FrameStep = 1,
    VelX = 2,   // 0, 0 until its first frame
    VelY = 3,
    ShotTimer = 4,
};

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind18
