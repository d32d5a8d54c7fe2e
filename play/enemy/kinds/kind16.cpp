// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 16: gun riding on slot 0 with bursts of twelve jittered heavy shots in
// every 40 frames; it vanishes without an explosion when its carrier is gone.
#include "play/enemy/kinds/kind16.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind16 {

int16_t Run(Enemy& e) {
    if (!RideCarrier(e)) {
        e.Life = 0;
        return 0;
    }
    const int16_t g = Wrap16(Mod(e.Work[Clock] + 1, 40));
    e.Work[Clock] = g;
    if (g < 12) {
        const int16_t mx = Wrap16(e.X + 15), my = Wrap16(e.Y + 19);
        const int16_t a = AngleToPlayer(mx, my);
        FireAimed(mx, my, a, 10, 25, 4);
    }
    DrawSelf(e, kRow, 0);
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Clock] = RndInt(16);
    BoardCarrier(wk);
}

} // namespace
constexpr KindDef kRow{.Kind = 16, .W = 32, .H = 56, .Life = 32, .FrameW = 32, .FrameH = 56,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(16)};

} // namespace kv::kind16
