// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 19: gunship that warps in as a stretched streak with one sound, then,
// hittable and drawn by the table, rises slowly with downward heavy shots
// and twin lines of aimed bullets.
#include "play/enemy/kinds/kind19.h"

#include "media/audio/audio.h"
#include "play/enemy/kinds/kind_common.h"

namespace kv::kind19 {

int16_t Run(Enemy& e) {
    int16_t a = e.Work[Appearance];
    if (a < 129) {
        if (a == 9) PlayEffectIfOn(Sfx::ChargeWhine);
        // The streak keeps the ship's area (172 x 129) and stays centred on its place.
        const int16_t b = Wrap16(IDiv(22188, a));
        PaintPicture(Ksmap, Pic(EnemySheet(19)), e.X - IDiv(b, 2) + 86, e.Y - IDiv(a, 2) + 64, b, a, 0, 0, 172, 129,
                     SRCPAINT);
        a = Wrap16(a + 10);
        e.Work[Appearance] = a;
        if (a == 129) {
            e.W = 172;   // hittable, and drawn by the table, from the next frame
            e.H = 129;
        }
        return -1;
    }
    const int16_t c = Wrap16(Mod(e.Work[AttackClock] + 1, 73));
    e.Work[AttackClock] = c;
    if (Mod(c, 3) == 0) e.Y = Wrap16(e.Y - 1);
    if (c >= 10 && c <= 30 && Mod(c, 3) == 0) {
        FireEntama(Wrap16(e.X + 10), Wrap16(e.Y + 115), 90, 20, 4);
        FireEntama(Wrap16(e.X + 162), Wrap16(e.Y + 115), 90, 20, 4);
    }
    if (c >= 40 && c <= 70 && Mod(c, 7) == 0) {
        // Two lines of five, strung out along the aim by their speeds.
        for (int16_t s = 9; s <= 13; ++s) {
            FireAtPlayer(Wrap16(e.X + 40), Wrap16(e.Y + 80), s, 3);
            FireAtPlayer(Wrap16(e.X + 132), Wrap16(e.Y + 80), s, 3);
        }
    }
    return 0;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Appearance] = 9;
    wk[AttackClock] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 19, .W = 0, .H = 1, .Life = 96, .FrameW = 172, .FrameH = 129,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(19)};

} // namespace kv::kind19
