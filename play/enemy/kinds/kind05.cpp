// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 5: flies down, stops, drops a column of fast shots, rings, leaves upward.
#include "play/enemy/kinds/kind05.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind05 {

int16_t Run(Enemy& e) {
    const int16_t t = Wrap16(e.Work[Phase] - 1);
    e.Work[Phase] = t;
    const int16_t mx = Wrap16(e.X + 23), my = Wrap16(e.Y + 90);
    if (t >= 0) {
        e.Y += 8;
    } else if (t >= -7) {
        e.Y += t + 8;  // braking: 7 down to 1
    } else if (t >= -20) {
        if (t % 2 == 0) FireEntama(mx, my, 90, 20, 2);  // seven shots, t = -8 .. -20
    } else if (t == -21) {
        const int16_t a = AngleToPlayer(mx, my);
        FireRing(mx, my, a, 11, 12, 30, 0);
    } else if (t >= -28) {
        e.Y += t + 21;  // pulling away: -1 down to -7
    } else {
        e.Y -= 8;
    }
    SpinStep(e.Work[Frame], e.Work[SpinDir]);
    return Wrap16(e.Work[Frame] * 48);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = RndInt(8);
    wk[Phase] = RndInt(10) + 20;
    wk[SpinDir] = RndSign();
}

} // namespace
constexpr KindDef kRow{.Kind = 5, .W = 48, .H = 92, .Life = 10, .FrameW = 48, .FrameH = 92,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(5)};

} // namespace kv::kind05
