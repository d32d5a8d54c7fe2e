// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 18: spinning flyer crossing the field in a straight line away from the
// edge it came in by, with aimed rings of eight.
#include "play/enemy/kinds/kind18.h"

#include "base/playfield.h"
#include "play/enemy/kinds/kind_common.h"

namespace kv::kind18 {

int16_t Run(Enemy& e) {
    e.Work[Frame] = And(e.Work[Frame] + e.Work[FrameStep], 7);
    const int16_t frame = Wrap16(e.Work[Frame] * 64);
    int16_t d = e.Work[VelX], v = e.Work[VelY];
    if (d == 0 && v == 0) {
        // First frame: away from the entry edge; from inside the field or
        // below it, upwards.
        if (e.X < 0) {
            d = Wrap16(RndInt(3) + 3);
            v = Wrap16(RndInt(5) - 2);
        } else if (e.X >= kFieldW) {
            d = Wrap16(-RndInt(3) - 3);
            v = Wrap16(RndInt(5) - 2);
        } else if (e.Y < 0) {
            d = Wrap16(RndInt(5) - 2);
            v = Wrap16(RndInt(4) + 4);
        } else {
            d = Wrap16(RndInt(5) - 2);
            v = Wrap16(-RndInt(4) - 4);
        }
    }
    e.X = Wrap16(e.X + d);
    e.Y = Wrap16(e.Y + v);
    e.Work[VelX] = d;
    e.Work[VelY] = v;
    int16_t t = Wrap16(e.Work[ShotTimer] - 1);
    if (t == 0) {
        t = Wrap16(RndInt(15) + 30);
        const int16_t cx = Wrap16(e.X + 32), cy = Wrap16(e.Y + 32);
        const int16_t a = AngleToPlayer(cx, cy);
        FireRing(cx, cy, a, 12, 8, 45, 3);   // one of the eight on the ship
    }
    e.Work[ShotTimer] = t;
    return frame;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = RndInt(8);
    wk[FrameStep] = RndSign();
    wk[VelX] = 0;
    wk[VelY] = 0;
    wk[ShotTimer] = RndInt(10) + 15;
}

} // namespace
constexpr KindDef kRow{.Kind = 18, .W = 64, .H = 64, .Life = 12, .FrameW = 64, .FrameH = 64,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(18)};

} // namespace kv::kind18
