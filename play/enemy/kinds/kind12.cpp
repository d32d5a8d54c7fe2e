// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 12: battleship drifting sideways through 46-frame attack cycles:
// three-way heavy shots, turning rings of nine, a glow growing in both cannon
// mouths, then twin blasts straight down. Once its clock runs out it flies up
// and removes itself. It draws itself: a 144 x 183 picture over a 144 x 143
// hit box, so the cannon mouths below cannot be hit.
#include "play/enemy/kinds/kind12.h"

#include "media/render/effects.h"
#include "play/enemy/kinds/kind_common.h"

namespace kv::kind12 {

namespace {

void CannonGlow(const Enemy& e, int16_t r) {
    // kept: discs-under-cannons
    Circle(Ksmap, e.X + 45, e.Y + 182, r);
    Circle(Ksmap, e.X + 99, e.Y + 182, r);
}

void Attack(const Enemy& e, int16_t d) {
    if (d >= 36 && d <= 45) {
        // Left gun at d = 44, 40, 36, right gun at d = 42, 38.
        const int16_t q = And(d, 3);
        if (q == 0 || q == 2) {
            const int16_t gx = Wrap16(e.X + (q == 0 ? 32 : 111));
            const int16_t gy = Wrap16(e.Y + 120);
            const int16_t a = AngleToPlayer(gx, gy);
            FireRing(gx, gy, Wrap16(a - 30), 18, 3, 30, 4);
        }
    } else if (d >= 20 && d <= 26) {
        FireRing(Wrap16(e.X + 72), Wrap16(e.Y + 80),
                 Wrap16((d - 20) * 8), 13, 9, 40, 0);
    } else if (d >= 11 && d <= 17) {
        CannonGlow(e, Wrap16(36 - 2 * d));
    } else if (d >= 2 && d <= 10) {
        const bool even = And(d, 1) == 0;
        CannonGlow(e, even ? 13 : 15);
        if (even) {
            AddDots(Wrap16(e.X + 45), Wrap16(e.Y + 182), 8);
            AddDots(Wrap16(e.X + 99), Wrap16(e.Y + 182), 8);
            FireEntama(Wrap16(e.X + 45), Wrap16(e.Y + 170), 90, 28, 2);
            FireEntama(Wrap16(e.X + 99), Wrap16(e.Y + 170), 90, 28, 2);
        }
    }
}

} // namespace

int16_t Run(Enemy& e) {
    const int16_t c = Wrap16(e.Work[LifeClock] - 1);
    e.Work[LifeClock] = c;
    if (c <= 0) {
        e.Y = Wrap16(e.Y + c);   // up 0, 1, 2, ... pixels on successive frames
    } else {
        const double rTurn = Rnd();
        if (Int(rTurn * 30) == 0) {
            // A reversal to speed 2 or 3; a speed of 0 stays 0.
            const double rSpeed = Rnd();
            e.Work[SideSpeed] = Wrap16(Sgn(-e.Work[SideSpeed]) * (Int(rSpeed * 2) + 2));
        }
        if (e.X < 0) e.Work[SideSpeed] = 4;
        if (e.X > 189) e.Work[SideSpeed] = -4;   // kFieldW - 144
        e.X = Wrap16(e.X + e.Work[SideSpeed]);
        Attack(e, Wrap16(Mod(c, 46)));   // within a cycle d runs 45 down to 0
    }
    if (e.Y < -183) {
        e.Life = 0;
        return -1;
    }
    DrawSelf(e, kRow, 0);
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[LifeClock] = 400;
    // The catalogue leaves the battleship's sideways speed open; it starts
    // at 2 or 3 either way, so it never hangs motionless in its column.
    // departs: kind12-sideways
    const int16_t speed = Wrap16(RndInt(2) + 2);
    const int16_t dir = RndSign();
    wk[SideSpeed] = Wrap16(speed * dir);
}

} // namespace
constexpr KindDef kRow{.Kind = 12, .W = 144, .H = 143, .Life = 128, .FrameW = 144, .FrameH = 183,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(12)};

} // namespace kv::kind12
