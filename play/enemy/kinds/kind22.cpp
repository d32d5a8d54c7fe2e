// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 22: diving banker. Drops, fires one wide three-way shot, then banks
// away ever faster sideways; the frame follows the sideways speed.
#include "play/enemy/kinds/kind22.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind22 {

int16_t Run(Enemy& e) {
    if (e.Work[DescentLeft] > 0) {
        e.Work[DescentLeft] = Wrap16(e.Work[DescentLeft] - 1);
        e.Y += 8;
        if (e.Work[DescentLeft] == 0) {
            const int16_t mx = Wrap16(e.X + 20), my = Wrap16(e.Y + 20);
            const int16_t a = AngleToPlayer(mx, my);
            FireRing(mx, my, Wrap16(a - 40), 12, 3, 40, 3);
        }
        return 120;   // the level frame, index 3
    }
    int16_t d = e.Work[SideSpeed];
    if (Abs(d) < 6) d = Wrap16(d + e.Work[BankDir]);
    e.Work[SideSpeed] = d;
    e.X += d;
    e.Y += 9;
    // Truncating toward zero: -1, 0 and 1 all show the level frame.
    return Wrap16(IDiv(d, 2) * 40 + 120);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[DescentLeft] = RndInt(8) + 20;
    wk[BankDir] = RndSign();
    wk[SideSpeed] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 22, .W = 40, .H = 39, .Life = 6, .FrameW = 40, .FrameH = 39,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(22)};

} // namespace kv::kind22
