// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 15: rider on slot 0 that throws a cross of four bullets at a random
// turn every 16 frames; it explodes when its carrier is gone.
#include "play/enemy/kinds/kind15.h"

#include "media/render/effects.h"
#include "play/enemy/explosions.h"
#include "play/enemy/kinds/kind_common.h"

namespace kv::kind15 {

int16_t Run(Enemy& e) {
    if (!RideCarrier(e)) {
        AddBomb(Wrap16(e.X - 8), Wrap16(e.Y - 8), 0);
        e.Life = 0;
        return 0;
    }
    const int16_t g = And(e.Work[Clock] + 1, 15);
    e.Work[Clock] = g;
    if (g == 0) {
        const int16_t first = RndInt(360);
        FireRing(Wrap16(e.X + 15), Wrap16(e.Y + 15), first, 11.5f, 4, 90, 3);
    }
    DrawSelf(e, kRow, Wrap16(And(g, 7) * kRow.FrameW));
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Clock] = RndInt(16);
    BoardCarrier(wk);
}

} // namespace
constexpr KindDef kRow{.Kind = 15, .W = 32, .H = 32, .Life = 16, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(15)};

} // namespace kv::kind15
