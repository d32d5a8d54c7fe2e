// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 9: rises from below, hangs to fire, rises away. It never moves sideways.
#include "play/enemy/kinds/kind09.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind09 {

int16_t Run(Enemy& e) {
    const int16_t n = Wrap16(e.Work[Phase] + 1);
    e.Work[Phase] = n;
    int16_t frame;
    if (n < 30 || n > 53) {
        frame = 280;  // frame 7
        e.Y -= 12;
    } else if (n <= 35) {
        frame = Wrap16(1440 - 40 * n);  // frames 6 down to 1
        e.Y += 2 * n - 70;                             // -10 .. 0
    } else if (n <= 41) {
        frame = 0;
        e.Y -= 1;
        const int16_t mx = Wrap16(e.X + 20), my = Wrap16(e.Y + 28);
        if (n == 37) {
            const int16_t a = AngleToPlayer(mx, my);
            FireRing(mx, my, Wrap16(a - 20), 12, 2, 40, 1);  // 20 degrees either side of the ship
        } else if (n == 40) {
            FireAtPlayer(mx, my, 12, 1);
        }
    } else {
        frame = Wrap16(IDiv(n - 40, 2) * 40);  // frames 1, 1, 2, 2 .. 6, 6
        e.Y += 42 - n;                                       // 0 .. -11
    }
    return frame;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Phase] = RndInt(4) + 4;
}

} // namespace
constexpr KindDef kRow{.Kind = 9, .W = 40, .H = 47, .Life = 2, .FrameW = 40, .FrameH = 47,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(9)};

} // namespace kv::kind09
