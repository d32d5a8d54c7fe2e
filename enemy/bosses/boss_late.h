// Small words the last three bosses and the core share.
#pragma once
#include <cstdint>

#include "audio/audio.h"
#include "core/arith.h"
#include "core/rnd.h"
#include "core/world.h"
#include "enemy/catalogue.h"
#include "render/surface.h"

namespace kv {

// A boss sprite from the top-left of its sheet: mask row at y h with AND,
// image row with OR. Bosses always draw their masks.
inline void DrawBossSprite(const Picture& sheet, int16_t x, int16_t y, int16_t w, int16_t h) {
    BitBlt(Ksmap, x, y, w, h, sheet, 0, h, SRCAND);
    BitBlt(Ksmap, x, y, w, h, sheet, 0, 0, SRCPAINT);
}

// A part the script set beside the boss is alive while its slot has life.
inline bool PartAlive(int slot) { return world.Enemies[slot].Life > 0; }


} // namespace kv
