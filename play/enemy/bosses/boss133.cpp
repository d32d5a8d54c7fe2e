// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 133: the last boss, a fortress that wanders near the top with a
// turning core.
#include "play/enemy/bosses/boss133.h"

#include <cmath>

#include "base/arith.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "play/enemy/bosses/boss_common.h"
#include "play/enemy/bosses/boss_core.h"
#include "play/enemy/bullets.h"
#include "play/enemy/lasers.h"

namespace kv::boss133 {

namespace {

// The wander steers with the aiming word itself, pointed at a random spot
// as if the ship stood there.
int16_t AngleToSpot(int16_t x, int16_t y, int16_t p, int16_t q) {
    return AngleTo(x, y, p + 15, q + 15);   // the spot stands for the ship's corner
}

void Attacks(Enemy& e, int16_t x, int16_t y) {
    const int16_t e3 = Wrap16(Mod(e.Work[AttackCycle] + 1, 250));
    e.Work[AttackCycle] = e3;
    const int16_t cx = Wrap16(x + 80), cy = Wrap16(y + 80);
    if (e3 <= 40) {
        if (Mod(e3, 4) != 0) return;
        // Lasers thrown downward and sideways.
        const double r1 = Rnd();
        const double r2 = Rnd();
        SpawnLaser(cx, cy, static_cast<float>(r1 * 20 - 10), static_cast<float>(r2 * 5 + 5));
    } else if (e3 >= 60 && e3 <= 100) {
        if (Mod(e3, 2) != 0) return;
        const double r = Rnd();
        FireRing(cx, cy, Wrap16(Int(r * 360)), 15, 8, 45, 4);
    } else if (e3 >= 120 && e3 <= 150) {
        const double r = Rnd();
        const int16_t t = CInt16(y + 68 + Int(r * 24));
        const int16_t lx = Wrap16(x + 24), rx = Wrap16(x + 136);
        const int16_t a1 = AngleToPlayer(lx, t);
        FireAimed(lx, t, a1, 10, 30, 3);
        const int16_t a2 = AngleToPlayer(rx, t);
        FireAimed(rx, t, a2, 10, 30, 3);
    } else if (e3 == 164) {
        // A star of eight lasers.
        for (int k = 0; k <= 315; k += 45)
            SpawnLaser(cx, cy, static_cast<float>(std::cos(k * kDeg) * 8), static_cast<float>(std::sin(k * kDeg) * 8));
    } else if (e3 >= 185 && e3 <= 240) {
        if (Mod(e3, 4) == 1) {
            const int16_t a = AngleToPlayer(cx, cy);
            FireRing(cx, cy, Wrap16(a - 45), 11.5f, 7, 15, 0);
        } else if (Mod(e3, 4) == 3) {
            const int16_t a = AngleToPlayer(cx, cy);
            FireAimed(cx, cy, a, 12, 30, 1);
        }
    }
}

} // namespace

int16_t Run(Enemy& e) {
    int16_t x = e.X, y = e.Y, vx = e.Work[SpeedX], vy = e.Work[SpeedY];

    const double rp = Rnd();
    const int16_t p = Wrap16(Int(rp * 173));
    const double rq = Rnd();
    const int16_t q = Wrap16(Int(rq * 50) + 10);
    const int16_t a = AngleToSpot(x, y, p, q);
    vx = CInt16(vx + Int(std::cos(a * kDeg) * 10));
    vy = CInt16(vy + Int(std::sin(a * kDeg) * 10));

    // A step may carry it past a bound; the next frame puts it back and stops it.
    if (y > 100) { vy = 0; y = 100; }
    if (y < 0) { vy = 0; y = 0; }
    if (x > 173) { vx = 0; x = 173; }
    if (x < 0) { vx = 0; x = 0; }
    e.Work[SpeedX] = vx;
    e.Work[SpeedY] = vy;
    x = Wrap16(x + IDiv(vx, 10));
    y = Wrap16(y + IDiv(vy, 10));

    Attacks(e, x, y);
    DrawBossSprite(kRow, x, y);
    DrawBossCore(e, Wrap16(x + 64), Wrap16(y + 58));
    e.X = x;
    e.Y = y;
    UpdateLasersAimOnce();
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[CoreClock] = 0;
    wk[SpeedX] = 0;
    wk[SpeedY] = 0;
    wk[AttackCycle] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 133, .W = 160, .H = 160, .Life = 1200, .FrameW = 160, .FrameH = 160,
                        .Start = Start, .Run = Run, .Sheet = BossSheet(5), .OwnEntry = true, .EntryX = 86, .EntryY = 24};

} // namespace kv::boss133
