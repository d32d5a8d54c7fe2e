// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 10: gunship that comes in fast, brakes, hovers with its twin fans and
// heavy shots, and once past y 150 speeds off downward.
#include "play/enemy/kinds/kind10.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind10 {

int16_t Run(Enemy& e) {
    if (e.Work[FallSpeed] > 0) {
        if (e.Y > 150) e.Work[FallSpeed] = Wrap16(e.Work[FallSpeed] + 1);
        else if (e.Y > 20) e.Work[FallSpeed] = Wrap16(e.Work[FallSpeed] - 1);
        e.Y = Wrap16(e.Y + e.Work[FallSpeed]);
        return 0;
    }
    // Sunk past 150 while hovering: it starts moving from the next frame.
    if (e.Y > 150) e.Work[FallSpeed] = 1;
    const int16_t c = Wrap16(Mod(e.Work[AttackClock] + 1, 30));
    e.Work[AttackClock] = c;
    e.Y = Wrap16(e.Y + And(c, 1));
    if (c == 1 || c == 6) {
        // Five-way fan centred on the ship, then a six-way one with the ship
        // between its two middle bullets; left gun first.
        const int16_t count = c == 1 ? 5 : 6;
        const int16_t back = c == 1 ? 40 : 50;
        for (int16_t gx : {Wrap16(e.X + 48), Wrap16(e.X + 96)}) {
            const int16_t gy = Wrap16(e.Y + 32);
            const int16_t a = AngleToPlayer(gx, gy);
            FireRing(gx, gy, Wrap16(a - back), 11.5f, count, 20, 0);
        }
    }
    if (c == 15 || c == 18 || c == 21) {
        // Aimed from 20 pixels above the muzzle.
        const int16_t a = AngleToPlayer(Wrap16(e.X + 72), Wrap16(e.Y + 50));
        FireEntama(Wrap16(e.X + 72), Wrap16(e.Y + 70), a, 15, 4);
    }
    return 0;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[FallSpeed] = 9;
    wk[AttackClock] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 10, .W = 144, .H = 136, .Life = 64, .FrameW = 144, .FrameH = 136,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(10)};

} // namespace kv::kind10
