// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 17: tall side piece riding on slot 0, bobbing a pixel up and down,
// firing bursts of ten jittered aimed shots from random points of its lower
// part; it vanishes without an explosion when its carrier is gone.
#include "play/enemy/kinds/kind17.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind17 {

int16_t Run(Enemy& e) {
    if (!RideCarrier(e)) {
        e.Life = 0;
        return 0;
    }
    // Right of the carrier's left edge it shows its second frame.
    const int16_t s = e.X > world.Enemies[0].X ? 1 : 0;
    const int16_t b = And(e.Work[BobPhase] + 1, 3);
    e.Work[BobPhase] = b;
    e.Y = Wrap16(e.Y + (b < 2 ? 1 : -1));
    int16_t t = Wrap16(e.Work[ShotTimer] - 1);
    if (t < 10) {
        // The muzzle sits 10 pixels further in on the left piece than on the right.
        const int16_t rx = RndInt(24);
        const int16_t px = Wrap16(e.X + rx + (1 - s) * 10 + 10);
        const int16_t ry = RndInt(64);
        const int16_t py = Wrap16(e.Y + ry + 100);
        const int16_t a = AngleToPlayer(px, py);
        FireAimed(px, py, a, 12, 10, 3);
        if (t == 0) t = Wrap16(RndInt(15) + 30);
    }
    e.Work[ShotTimer] = t;
    DrawSelf(e, kRow, Wrap16(s * kRow.FrameW));
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[ShotTimer] = RndInt(20) + 20;
    BoardCarrier(wk);
    wk[BobPhase] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 17, .W = 52, .H = 183, .Life = 128, .FrameW = 52, .FrameH = 183,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(17)};

} // namespace kv::kind17
