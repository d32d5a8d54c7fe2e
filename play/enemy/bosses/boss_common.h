// SPDX-License-Identifier: GPL-3.0-or-later
// Small words the bosses share, so each behaviour reads like its rule.
#pragma once
#include <cstdint>

#include "base/arith.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/catalogue.h"

namespace kv {

// A boss always draws its own sprite with its mask, whatever spflgEn says:
// its row's frame (FrameW x FrameH) of its sheet at (0, 0), the mask below it.
inline void DrawBossSprite(const KindDef& row, int16_t x, int16_t y) {
    const Picture& sheet = Pic(row.Sheet);
    BitBlt(Ksmap, x, y, row.FrameW, row.FrameH, sheet, 0, row.FrameH, SRCAND);
    BitBlt(Ksmap, x, y, row.FrameW, row.FrameH, sheet, 0, 0, SRCPAINT);
}

// A part the script set beside the boss is alive while its slot has life.
inline bool PartAlive(int slot) { return world.Enemies[slot].Life > 0; }

} // namespace kv
