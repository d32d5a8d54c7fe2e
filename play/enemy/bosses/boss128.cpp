// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 128: grows out of the background, then swings about near the top.
#include "play/enemy/bosses/boss128.h"

#include "base/arith.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "play/enemy/bosses/boss_common.h"
#include "play/enemy/bullets.h"

namespace kv::boss128 {

namespace {

// Grows by 8 % a frame, kept centred on (166, 95); only the image is OR-ed
// on while it grows, so it seems to rise out of the stars.
void Grow(Enemy& e) {
    e.W = CInt16(e.W * 1.08);
    e.H = CInt16(e.H * 1.08);
    if (e.W >= kRow.FrameW) {
        e.W = kRow.FrameW;
        e.H = kRow.FrameH;
    }
    e.X = Wrap16(IDiv(kFieldW - e.W, 2));
    e.Y = Wrap16(IDiv(190 - e.H, 2));
    PaintPicture(Ksmap, Pic(kRow.Sheet), e.X, e.Y, e.W, e.H, 0, 0, kRow.FrameW, kRow.FrameH, SRCPAINT);
}

// Swings about y 30 with no damping, and sideways with a random turn about
// once in 20 frames; an edge turns it back inward.
void Move(Enemy& e) {
    const int16_t v = Wrap16(e.Work[FallSpeed] + Sgn(30 - e.Y));
    e.Y = Wrap16(e.Y + v);
    e.Work[FallSpeed] = v;

    int16_t d = e.Work[DirX];
    e.X = Wrap16(e.X + 4 * d);
    const double turn = Rnd();
    if (turn < 0.05) d = Wrap16(-d);
    if (e.X < 0) d = Wrap16(Abs(d));
    if (e.X + e.W > kFieldW) d = Wrap16(-Abs(d));
    e.Work[DirX] = d;
}

void AimedFrom(int16_t gx, int16_t gy, int16_t speed, int16_t spread, int16_t sheet) {
    const int16_t a = AngleToPlayer(gx, gy);
    FireAimed(gx, gy, a, speed, spread, sheet);
}

void Attack(const Enemy& e, int16_t c) {
    const int16_t x = e.X, y = e.Y;
    if (c <= 63) {
        // Both lower guns, twice every 16 frames.
        if (And(c, 9) == 8) {
            AimedFrom(Wrap16(x + 20), Wrap16(y + 150), 11, 10, 0);
            AimedFrom(Wrap16(x + 156), Wrap16(y + 150), 11, 10, 0);
        }
    } else if (c <= 127) {
        // A fan of seven from the mouth, with a muzzle flash.
        if (And(c, 15) == 7) {
            const int16_t px = Wrap16(x + 87), py = Wrap16(y + 130);
            const int16_t a = AngleToPlayer(px, py);
            FireRing(px, py, Wrap16(a - 45), 12, 7, 15, 1);
            Circle(Ksmap, px, py, 16);
        }
    } else if (c <= 143) {
        // a breather
    } else if (c <= 191) {
        // The shoulder guns take turns.
        if (And(c, 3) == 0) {
            const int16_t gx = Wrap16(And(c, 4) == 0 ? x + 35 : x + 141);
            AimedFrom(gx, Wrap16(y + 60), 12, 45, 3);
        }
    } else {
        // A stream that turns 7 degrees a frame, from 45 to 486.
        FireEntama(Wrap16(x + 87), Wrap16(y + 63),
                   Wrap16(45 + 7 * (c - 192)), 11, 0);
    }
}

} // namespace

int16_t Run(Enemy& e) {
    if (e.W < kRow.FrameW) {
        Grow(e);
        return -1;
    }
    Move(e);
    DrawBossSprite(kRow, e.X, e.Y);
    const int16_t c = Wrap16(Mod(e.Work[AttackCycle] + 1, 256));
    e.Work[AttackCycle] = c;
    Attack(e, c);
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[AttackCycle] = 0;
    wk[DirX] = RndSign();
    wk[FallSpeed] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 128, .W = 11, .H = 10, .Life = 480, .FrameW = 176, .FrameH = 160,
                        .Start = Start, .Run = Run, .Sheet = BossSheet(0), .OwnEntry = true, .EntryX = 161, .EntryY = 100};

} // namespace kv::boss128
