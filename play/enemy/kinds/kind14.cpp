// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 14: a large opaque picture that scrolls down, firing straight up, and
// past y 180 speeds up and slides away from the middle. It cannot be shot
// (width 0) and covers everything drawn before it inside its rectangle.
#include "play/enemy/kinds/kind14.h"

#include "base/playfield.h"
#include "play/enemy/kinds/kind_common.h"

namespace kv::kind14 {

int16_t Run(Enemy& e) {
    e.Y = Wrap16(e.Y + 1);
    const int16_t c = Wrap16(Mod(e.Work[Clock] + 1, 12));
    e.Work[Clock] = c;
    if (c == 0) {
        // Shots that start in the lowest part of the field are dropped by FireEntama.
        FireEntama(Wrap16(e.X + 60), Wrap16(e.Y + 44), 270, 28, 2);
        FireEntama(Wrap16(e.X + 159), Wrap16(e.Y + 44), 270, 28, 2);
    }
    if (e.Y > 180) {
        e.Work[DriftSpeed] = Wrap16(e.Work[DriftSpeed] + 1);
        e.Y = CInt16(e.Y + e.Work[DriftSpeed] * 0.4);
        if (e.X < 57) e.X = CInt16(e.X - e.Work[DriftSpeed] * 0.3);
        else e.X = CInt16(e.X + e.Work[DriftSpeed] * 0.3);
    }
    BitBlt(Ksmap, e.X, e.Y, kRow.FrameW, kRow.FrameH, Pic(kRow.Sheet), 0, 0, SRCCOPY);   // the whole sheet, black included
    if (e.Y > kFieldH) e.Life = 0;
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Clock] = 0;
    wk[DriftSpeed] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 14, .W = 0, .H = 1, .Life = 1, .FrameW = 220, .FrameH = 602,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(14)};

} // namespace kv::kind14
