// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 3: heavy descender with a five-way fan.
#include "play/enemy/kinds/kind03.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind03 {

int16_t Run(Enemy& e) {
    e.Y += 4;
    e.X += e.Work[SideSpeed];
    if (CountdownDue(e.Work[ShotTimer])) {
        e.Work[ShotTimer] = Wrap16(RndInt(10) + 40);
        const int16_t mx = Wrap16(e.X + 27), my = Wrap16(e.Y + 32);
        const int16_t a = AngleToPlayer(mx, my);
        FireRing(mx, my, Wrap16(a - 30), 11, 5, 15, 1);  // a-30 .. a+30, the middle one on the player
    }
    SpinStep(e.Work[Frame], e.Work[SpinDir]);
    return Wrap16(e.Work[Frame] * 56);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = RndInt(8);
    wk[ShotTimer] = RndInt(10) + 5;
    wk[SideSpeed] = RndInt(5) - 2;
    wk[SpinDir] = RndSign();
}

} // namespace
constexpr KindDef kRow{.Kind = 3, .W = 56, .H = 70, .Life = 8, .FrameW = 56, .FrameH = 70,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(3)};

} // namespace kv::kind03
