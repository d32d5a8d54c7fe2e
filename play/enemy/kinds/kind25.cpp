// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 25: laser turret riding on the enemy in slot 0. It starts a vertical
// laser toward the ship's height; the laser flies on only under the update
// of a boss that runs one (boss 132 turns it at the ship's height).
#include "play/enemy/kinds/kind25.h"

#include "media/render/effects.h"
#include "play/enemy/explosions.h"
#include "play/enemy/kinds/kind_common.h"
#include "play/enemy/lasers.h"

namespace kv::kind25 {

int16_t Run(Enemy& e) {
    if (!RideCarrier(e)) {
        AddBomb(Wrap16(e.X - 8), Wrap16(e.Y - 8), 0);
        e.Life = 0;
        return -1;   // it goes up with its carrier and is not drawn again
    }
    DrawSelf(e, kRow, 0);
    int16_t t = Wrap16(e.Work[LaserTimer] - 1);
    if (t < 0) {
        // Level with the ship's top edge the laser gets no speed at all.
        const int32_t dir = Sgn(world.MyY - e.Y);
        SpawnLaser(Wrap16(e.X + 20), Wrap16(e.Y + 56), 0, static_cast<float>(dir * 11));
        t = Wrap16(RndInt(10) + 20);
    }
    e.Work[LaserTimer] = t;
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[LaserTimer] = 30;
    BoardCarrier(wk);
}

} // namespace
constexpr KindDef kRow{.Kind = 25, .W = 40, .H = 62, .Life = 100, .FrameW = 40, .FrameH = 62,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(25)};

} // namespace kv::kind25
