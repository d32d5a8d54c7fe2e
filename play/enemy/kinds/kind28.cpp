// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 28: shielded core. It rises to y 70 and cannot be worn down while any
// other kind lives in slots 1 to 31; alone, it attacks in a 120-frame cycle.
#include "play/enemy/kinds/kind28.h"

#include "play/enemy/kinds/kind_common.h"
#include "play/enemy/table.h"

namespace kv::kind28 {

namespace {

// Another kind-28 core does not count as a guard.
bool Guarded() {
    for (int i = 1; i < kEnemySlots; ++i) {
        const Enemy& s = world.Enemies[i];
        if (s.Kind != 28 && s.Life > 0) return true;
    }
    return false;
}

} // namespace

int16_t Run(Enemy& e) {
    const int16_t c = And(e.Work[AnimClock] + 1, 15);
    e.Work[AnimClock] = c;
    const int16_t frame = Wrap16(IDiv(c, 2) * 32);
    if (e.Y > 70) {
        e.Y = Wrap16(e.Y - IDiv(e.Y - 70, 30) - 1);   // faster the further below
        return frame;
    }
    e.Y = 70;
    // kept: gate-slot-0
    if (Guarded()) {
        e.Life = 160;   // also brings HARD's 240 down to 160
        return frame;
    }
    const int16_t f = Wrap16(Mod(e.Work[AttackClock] + 1, 120));
    e.Work[AttackClock] = f;
    const int16_t mx = Wrap16(e.X + 16), my = Wrap16(e.Y + 22);
    if (f <= 35) {
        // Two pairs sweeping across the lower half in opposite directions.
        const float speed = static_cast<float>(10 + f / 20.0);
        const int16_t first = Wrap16(f % 2 == 0 ? 4 * f + 10 : 150 - 4 * f);
        FireRing(mx, my, first, speed, 2, 20, 1);
    } else if (f >= 40 && f <= 80) {
        if (Mod(f, 4) == 0) FireAtPlayer(mx, my, 15, 4);
    } else if (f >= 81) {
        if (Mod(f, 5) == 0) {
            const int16_t a = AngleToPlayer(mx, my);
            FireRing(mx, my, a, 12, 18, 20, 3);
        }
    }
    return frame;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[AnimClock] = 0;
    wk[AttackClock] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 28, .W = 32, .H = 44, .Life = 160, .FrameW = 32, .FrameH = 44,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(28)};

} // namespace kv::kind28
