// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 26: flapping bomber. It sinks 16 pixels per eight-frame flap and fires
// aimed shots from random points along its body.
#include "play/enemy/kinds/kind26.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind26 {

int16_t Run(Enemy& e) {
    e.Work[Frame] = And(e.Work[Frame] + 1, 7);
    const int16_t frame = Wrap16(e.Work[Frame] * 96);
    e.Y += Abs(e.Work[Frame] - 4);
    if (e.Work[ShotTimer] == 1) {
        e.Work[ShotTimer] = Wrap16(RndInt(3) + 12);
        const int16_t rx = RndInt(88);
        const int16_t px = CInt16(e.X + rx + 4);
        const int16_t py = Wrap16(e.Y + 27);
        const double rs = Rnd();
        FireAtPlayer(px, py, static_cast<float>(rs * 4 + 7), 0);
    } else {
        e.Work[ShotTimer] = Wrap16(e.Work[ShotTimer] - 1);
    }
    return frame;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = 0;
    wk[ShotTimer] = RndInt(5) + 3;
}

} // namespace
constexpr KindDef kRow{.Kind = 26, .W = 96, .H = 55, .Life = 16, .FrameW = 96, .FrameH = 55,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(26)};

} // namespace kv::kind26
