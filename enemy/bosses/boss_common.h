// Small words the bosses share, so each behaviour reads like its rule.
#pragma once
#include <cstdint>

#include "audio/audio.h"
#include "core/arith.h"
#include "core/rnd.h"
#include "core/world.h"
#include "enemy/catalogue.h"
#include "render/pictures.h"
#include "render/surface.h"

namespace kv {

// A boss always draws its own sprite with its mask, whatever spflgEn says:
// the w x h frame of chrBoss(k) at (0, 0) with its mask below it at (0, h).
inline void DrawBossSprite(int k, int16_t x, int16_t y, int16_t w, int16_t h) {
    BitBlt(Ksmap, x, y, w, h, chrBoss[k], 0, h, SRCAND);
    BitBlt(Ksmap, x, y, w, h, chrBoss[k], 0, 0, SRCPAINT);
}

// A part the script set beside the boss is alive while its slot has life.
inline bool PartAlive(int slot) { return world.Enemies[slot].Life > 0; }

} // namespace kv
