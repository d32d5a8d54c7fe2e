// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 4: gunship springing about its home column, firing bursts.
#include "play/enemy/kinds/kind04.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind04 {

int16_t Run(Enemy& e) {
    e.Work[SideSpeed] = Wrap16(e.Work[SideSpeed] + Sgn(e.Work[HomeX] - e.X));
    // The spring is never damped: the swing grows every pass over the column.
    e.X = CInt16(e.X + e.Work[SideSpeed] * 0.3);
    e.Y += 2;
    if (e.Work[BurstPhase] < 8) {
        const int16_t mx = Wrap16(e.X + 63), my = Wrap16(e.Y + 60);
        const int16_t a = AngleToPlayer(mx, my);
        FireAimed(mx, my, a, 11, 20, 1);
    }
    e.Work[BurstPhase] = And(e.Work[BurstPhase] + 1, 31);
    return 0;
}

namespace {

void Start(int16_t x, int16_t, int16_t* wk) {
    wk[HomeX] = Sat16(x + 6 * RndSign());
    wk[SideSpeed] = 0;
    wk[BurstPhase] = RndInt(64);
}

} // namespace
constexpr KindDef kRow{.Kind = 4, .W = 128, .H = 73, .Life = 24, .FrameW = 128, .FrameH = 73,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(4)};

} // namespace kv::kind04
