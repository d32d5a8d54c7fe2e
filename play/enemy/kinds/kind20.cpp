// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 20: fan sweeper; three three-way fans every 40 frames, each turned
// 15 degrees further, so the bullets sweep across the player.
#include "play/enemy/kinds/kind20.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind20 {

int16_t Run(Enemy& e) {
    e.Work[Frame] = And(e.Work[Frame] + e.Work[FrameStep], 7);
    const int16_t frame = Wrap16(e.Work[Frame] * 56);
    e.Y += 3;
    const int16_t c = Wrap16(Mod(e.Work[AttackClock] + 1, 40));
    e.Work[AttackClock] = c;
    if (c == 0 || c == 3 || c == 6) {
        const int16_t mx = Wrap16(e.X + 28), my = Wrap16(e.Y + 52);
        const int16_t a = AngleToPlayer(mx, my);
        FireRing(mx, my, Wrap16(a - 5 * c), 11.5f, 3, 15, 0);
    }
    return frame;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = RndInt(8);
    wk[FrameStep] = RndSign();
    wk[AttackClock] = RndInt(10) + 5;
}

} // namespace
constexpr KindDef kRow{.Kind = 20, .W = 56, .H = 66, .Life = 12, .FrameW = 56, .FrameH = 66,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(20)};

} // namespace kv::kind20
