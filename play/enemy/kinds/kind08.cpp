// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 8: drops in, fires three scattered shots, accelerates away upward.
#include "play/enemy/kinds/kind08.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind08 {

int16_t Run(Enemy& e) {
    const int16_t c = Wrap16(e.Work[Phase] + 1);
    e.Work[Phase] = c;
    if (c < 20) {
        e.Y += 8;
    } else if (c <= 26) {
        e.Y += 26 - c;  // braking: 6 down to 0
    } else if (c <= 34) {
        if (Mod(c, 3) == 0) {  // c = 27, 30, 33
            const int16_t mx = Wrap16(e.X + 15), my = Wrap16(e.Y + 15);
            const int16_t a = AngleToPlayer(mx, my);
            FireAimed(mx, my, a, 12, 20, 0);
        }
    } else if (c <= 43) {
        const int16_t d = Wrap16(c - 34);  // ramp 1..9 tenths of the leaving speed
        // Rounded into the position each frame, with no fraction carried over: LeaveDY -6 at d = 5
        // moves it 3 pixels up.
        e.X = CInt16(e.X + d * e.Work[LeaveDX] * 0.1);
        e.Y = CInt16(e.Y + d * e.Work[LeaveDY] * 0.1);
    } else {
        e.X += e.Work[LeaveDX];
        e.Y += e.Work[LeaveDY];
    }
    // The mask wraps both ways: 7 + 1 gives 0, and 0 - 1 gives 7.
    e.Work[Frame] = And(e.Work[Frame] + e.Work[SpinDir], 7);
    return Wrap16(e.Work[Frame] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    // Starts at -11..-6, so the drop lasts 25 to 30 frames, 200 to 240 pixels, before braking.
    wk[Phase] = -RndInt(6) - 6;
    wk[LeaveDX] = RndInt(17) - 8;
    // Always negative, -9..-6, so it leaves upward even when the sideways speed is 0.
    wk[LeaveDY] = -RndInt(4) - 6;
    wk[SpinDir] = RndSign();
    wk[Frame] = RndInt(8);
}

} // namespace
constexpr KindDef kRow{.Kind = 8, .W = 32, .H = 32, .Life = 3, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(8)};

} // namespace kv::kind08
