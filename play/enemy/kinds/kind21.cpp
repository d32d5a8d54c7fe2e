// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 21: pop-up scout. It unfolds in place over 8 frames, unhittable
// (width 0), then flies off in a random direction firing aimed shots.
#include "play/enemy/kinds/kind21.h"

#include <cmath>

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind21 {

int16_t Run(Enemy& e) {
    if (e.Work[Unfold] > 0) {
        const int16_t b = e.Work[Unfold];
        e.Work[Unfold] = Wrap16(b - 1);
        if (b == 1) {
            // Whole degrees, and each axis rounded down: the speed is not quite 7.
            e.W = 32;
            const int16_t h = RndInt(360);
            e.Work[VelX] = Wrap16(Int(std::cos(h * kDeg) * 7));
            e.Work[VelY] = Wrap16(Int(std::sin(h * kDeg) * 7));
        }
        DrawSelf(e, kRow, Wrap16((b - 1) * kRow.FrameW));   // frames 7 down to 0
        return -1;
    }
    e.X += e.Work[VelX];
    e.Y += e.Work[VelY];
    const int16_t t = Wrap16(e.Work[ShotTimer] - 1);
    e.Work[ShotTimer] = t;
    if (t == 0) {
        e.Work[ShotTimer] = Wrap16(RndInt(10) + 15);
        FireAtPlayer(Wrap16(e.X + 16), Wrap16(e.Y + 16), 12, 0);
    }
    return 0;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Unfold] = 8;
    wk[ShotTimer] = RndInt(5) + 10;
}

} // namespace
constexpr KindDef kRow{.Kind = 21, .W = 0, .H = 32, .Life = 2, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(21)};

} // namespace kv::kind21
