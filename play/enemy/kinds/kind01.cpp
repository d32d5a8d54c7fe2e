// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 1: dives, brakes and climbs away, firing twice while it brakes.
#include "play/enemy/kinds/kind01.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind01 {

int16_t Run(Enemy& e) {
    e.X += e.Work[SideSpeed];
    if (e.Work[DiveLeft] > 0) {
        e.Work[DiveLeft] -= 1;
        e.Y += e.Work[FallSpeed] * 3;
    } else {
        const int16_t v = e.Work[FallSpeed];
        if (v < -3) {
            e.Y += v * 3;  // full climbing speed: the speed word stays at -4
        } else {
            e.Y += (v - 1) * 3;
            e.Work[FallSpeed] = Wrap16(v - 1);
            if (v == 0 || v == -2) FireAtPlayer(e.X + 15, e.Y + 15, 10, 0);
        }
    }
    return Wrap16(128 - e.Work[FallSpeed] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[SideSpeed] = RndInt(9) - 4;
    wk[FallSpeed] = 4;
    wk[DiveLeft] = RndInt(10) + 18;
}

} // namespace
constexpr KindDef kRow{.Kind = 1, .W = 32, .H = 32, .Life = 2, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(1)};

} // namespace kv::kind01
