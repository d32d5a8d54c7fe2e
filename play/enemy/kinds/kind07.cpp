// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 7: twin-gun fortress; sinks, then creeps while its guns take turns.
#include "play/enemy/kinds/kind07.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind07 {

int16_t Run(Enemy& e) {
    int16_t n = Wrap16(e.Work[Phase] + 1);
    if (n <= 30) e.Y += 3;
    if (n > 30) {
        if (And(n, 3) == 0) {
            // Left gun at X + 32 when bit 2 is clear, right gun at X + 96 otherwise.
            FireAtPlayer(Wrap16(e.X + 32 + And(n, 4) * 16), Wrap16(e.Y + 40), 16, 3);
        }
        if (n > 50) n = RndInt(8);
        e.Y += 1;
    }
    e.Work[Phase] = n;
    return 0;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Phase] = RndInt(8) - 8;
}

} // namespace
constexpr KindDef kRow{.Kind = 7, .W = 128, .H = 142, .Life = 48, .FrameW = 128, .FrameH = 142,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(7)};

} // namespace kv::kind07
