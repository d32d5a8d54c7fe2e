// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 11: fast spinning diver with aimed shots while it is high up.
#include "play/enemy/kinds/kind11.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind11 {

int16_t Run(Enemy& e) {
    e.Y = Wrap16(e.Y + 9);
    int16_t t = Wrap16(e.Work[ShotTimer] - 1);
    // From y 150 down the timer runs on below 0 without firing.
    if (t < 0 && e.Y < 150) {
        t = Wrap16(RndInt(3) + 8);
        FireAtPlayer(Wrap16(e.X + 11), Wrap16(e.Y + 25), 13.5f, 1);
    }
    e.Work[ShotTimer] = t;
    SpinStep(e.Work[Frame], e.Work[SpinDir]);
    return Wrap16(e.Work[Frame] * 24);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = RndInt(8);
    wk[ShotTimer] = RndInt(3) + 5;
    wk[SpinDir] = RndSign();
}

} // namespace
constexpr KindDef kRow{.Kind = 11, .W = 24, .H = 50, .Life = 1, .FrameW = 24, .FrameH = 50,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(11)};

} // namespace kv::kind11
