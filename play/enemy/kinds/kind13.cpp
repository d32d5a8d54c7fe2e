// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 13: turret riding on slot 0, turned to the ship, with aimed shots;
// it explodes when its carrier is gone.
#include "play/enemy/kinds/kind13.h"

#include "media/render/effects.h"
#include "play/enemy/explosions.h"
#include "play/enemy/kinds/kind_common.h"

namespace kv::kind13 {

int16_t Run(Enemy& e) {
    if (!RideCarrier(e)) {
        // The table draws frame 0 once more in this frame.
        AddBomb(Wrap16(e.X - 8), Wrap16(e.Y - 8), 0);
        e.Life = 0;
        return 0;
    }
    const int16_t cx = Wrap16(e.X + 15), cy = Wrap16(e.Y + 15);
    const int16_t a = AngleToPlayer(cx, cy);
    int16_t k = Wrap16(101 - a);
    if (k < 0) k = Wrap16(k + 360);
    const int16_t f = Wrap16(Int(k / 22.5));   // 0..15, frame 0 looking straight down
    DrawSelf(e, kRow, Wrap16(f * kRow.FrameW));
    int16_t t = Wrap16(e.Work[ShotTimer] - 1);
    if (t < 0) {
        t = Wrap16(RndInt(5) + 10);
        FireAtPlayer(cx, cy, 10.5f, 0);
    }
    e.Work[ShotTimer] = t;
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[ShotTimer] = 0;
    BoardCarrier(wk);
}

} // namespace
constexpr KindDef kRow{.Kind = 13, .W = 32, .H = 32, .Life = 12, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(13)};

} // namespace kv::kind13
