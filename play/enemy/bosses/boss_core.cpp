// SPDX-License-Identifier: GPL-3.0-or-later
// The turning core of the last boss (also drawn on the gate and, after the
// boss has fallen, by the frame loop where the boss was).
#include "play/enemy/bosses/boss_core.h"

#include "base/arith.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"

namespace kv {

void DrawBossCore(Enemy& self, int16_t x, int16_t y) {
    // The counter runs 1..15 then 0; each of the eight frames shows for two calls.
    const int16_t c = And(self.Work[CoreClock] + 1, 15);
    self.Work[CoreClock] = c;
    const int16_t sx = Wrap16(IDiv(c, 2) * 32);
    BitBlt(Ksmap, x, y, 32, 44, Pic(EnemySheet(28)), sx, 44, SRCAND);
    BitBlt(Ksmap, x, y, 32, 44, Pic(EnemySheet(28)), sx, 0, SRCPAINT);
}

} // namespace kv
