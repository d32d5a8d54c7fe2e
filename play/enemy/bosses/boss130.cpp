// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 130: descends, bobs and sweeps sideways; once both of its parts are
// gone it fires from its edges too.
#include "play/enemy/bosses/boss130.h"

#include "base/arith.h"
#include "base/playfield.h"
#include "play/enemy/bosses/boss_common.h"
#include "play/enemy/bullets.h"

namespace kv::boss130 {

namespace {

void AimedFrom(int16_t px, int16_t py, float speed, int16_t sheet) {
    const int16_t a = AngleToPlayer(px, py);
    FireEntama(px, py, a, speed, sheet);
}

void Attack(int16_t x, int16_t y, int16_t e, int16_t f) {
    if (e >= 0 && e <= 5) {
        if (e % 2 == 0) FireEntama(Wrap16(x + 100), Wrap16(y + 180), 90, 16, 2);
    } else if (e >= 20 && e <= 59) {
        const int16_t px = Wrap16(x + 100), py = Wrap16(y + 90);
        if (f == 0) {
            const int16_t a = AngleToPlayer(px, py);
            FireRing(px, py, Wrap16(a - 20), 11.5f, 3, 20, 0);
        } else if (f == 8) {
            const int16_t a = AngleToPlayer(px, py);
            FireRing(px, py, Wrap16(a - 30), 11.5f, 4, 20, 0);
        }
    } else if (e >= 70 && e <= 109) {
        // A turning cross of four, the two guns taking turns.
        const int16_t gx = Wrap16(e % 2 == 0 ? x + 70 : x + 130);
        FireRing(gx, Wrap16(y + 90), Wrap16(Mod(17 * (e - 60), 360)), 12, 4, 90, 1);
    }
}

} // namespace

int16_t Run(Enemy& en) {
    int16_t x = en.X, y = en.Y;
    if (y <= 13) {
        y = Wrap16(y + 3);   // 78 frames from -220 down to 14
        // The cycle starts from 0 whatever the slot held before.
        // departs: boss130-cycle-from-0
        en.Work[AttackCycle] = 0;
    } else {
        const int16_t b = y >= 26 ? -1 : (y <= 14 ? 1 : en.Work[StepY]);
        en.Work[StepY] = b;
        const int16_t d = x > kFieldW - en.W ? -2 : (x < 0 ? 2 : en.Work[StepX]);
        x = Wrap16(x + d);
        en.Work[StepX] = d;
        const int16_t e = Wrap16(Mod(en.Work[AttackCycle] + 1, 120));
        en.Work[AttackCycle] = e;
        const int16_t f = And(e, 15);
        y = Wrap16(y + b);
        Attack(x, y, e, f);
        // The parts the script sets right after the boss (slots 1 and 2):
        // once both are down, the edges fire as well.
        if (world.Enemies[1].Life == 0 && world.Enemies[2].Life == 0) {
            if (f == 0) AimedFrom(x, Wrap16(y + 96), 12.5f, 4);
            if (f == 8) AimedFrom(Wrap16(x + 199), Wrap16(y + 96), 12.5f, 4);
        }
    }
    DrawBossSprite(kRow, x, y);
    en.X = x;
    en.Y = y;
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[StepY] = 1;
    wk[StepX] = RndInt(2) * 4 - 2;
}

} // namespace
constexpr KindDef kRow{.Kind = 130, .W = 200, .H = 140, .Life = 700, .FrameW = 200, .FrameH = 212,
                        .Start = Start, .Run = Run, .Sheet = BossSheet(2), .OwnEntry = true, .EntryX = 66, .EntryY = -220};

} // namespace kv::boss130
