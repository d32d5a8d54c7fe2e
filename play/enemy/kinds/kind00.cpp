// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 0: weaving descender.
#include "play/enemy/kinds/kind00.h"

#include <cmath>

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind00 {

int16_t Run(Enemy& e) {
    e.Y += 5;
    e.Work[Frame] = And(e.Work[Step] + e.Work[Frame], 7);
    e.X = CInt16(e.X + std::sin(e.Work[WeavePhase] * kDeg) * 5);  // the phase before this frame's step
    int16_t p = Wrap16(e.Work[WeavePhase] + e.Work[Step] * 15);
    // A phase of exactly 360 is kept for one step; it swings by 0 just like 0 would.
    if (p < 0) p += 360;
    else if (p > 360) p -= 360;
    e.Work[WeavePhase] = p;
    const double r = Rnd();
    if (r < 0.01) FireAtPlayer(e.X + 15, e.Y + 15, 10, 0);
    return Wrap16(e.Work[Frame] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Step] = RndSign();
    wk[Frame] = RndInt(8);
    wk[WeavePhase] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 0, .W = 32, .H = 32, .Life = 1, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(0)};

} // namespace kv::kind00
