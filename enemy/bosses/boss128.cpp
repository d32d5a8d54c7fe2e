// Kind 128: grows out of the background, then swings about near the top.
#include "core/arith.h"
#include "core/playfield.h"
#include "core/rnd.h"
#include "enemy/bosses/boss_common.h"
#include "enemy/bosses/bosses.h"
#include "enemy/bullets.h"

namespace kv {

enum Word128 : int { AttackCycle = 0, DirX = 1, FallSpeed = 2 };

namespace {

// Grows by 8 % a frame, kept centred on (166, 95); only the image is OR-ed
// on while it grows, so it seems to rise out of the stars.
void Grow(Enemy& e) {
    e.W = CInt16(e.W * 1.08);
    e.H = CInt16(e.H * 1.08);
    if (e.W >= 176) {
        e.W = 176;
        e.H = 160;
    }
    e.X = static_cast<int16_t>(IDiv(kFieldW - e.W, 2));
    e.Y = static_cast<int16_t>(IDiv(190 - e.H, 2));
    PaintPicture(Ksmap, chrBoss[0], e.X, e.Y, e.W, e.H, 0, 0, 176, 160, SRCPAINT);
}

// Swings about y 30 with no damping, and sideways with a random turn about
// once in 20 frames; an edge turns it back inward.
void Move(Enemy& e) {
    const int16_t v = static_cast<int16_t>(e.Work[FallSpeed] + Sgn(30 - e.Y));
    e.Y = static_cast<int16_t>(e.Y + v);
    e.Work[FallSpeed] = v;

    int16_t d = e.Work[DirX];
    e.X = static_cast<int16_t>(e.X + 4 * d);
    const double turn = Rnd();
    if (turn < 0.05) d = static_cast<int16_t>(-d);
    if (e.X < 0) d = static_cast<int16_t>(Abs(d));
    if (e.X + e.W > kFieldW) d = static_cast<int16_t>(-Abs(d));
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
            AimedFrom(static_cast<int16_t>(x + 20), static_cast<int16_t>(y + 150), 11, 10, 0);
            AimedFrom(static_cast<int16_t>(x + 156), static_cast<int16_t>(y + 150), 11, 10, 0);
        }
    } else if (c <= 127) {
        // A fan of seven from the mouth, with a muzzle flash.
        if (And(c, 15) == 7) {
            const int16_t px = static_cast<int16_t>(x + 87), py = static_cast<int16_t>(y + 130);
            const int16_t a = AngleToPlayer(px, py);
            FireRing(px, py, static_cast<int16_t>(a - 45), 12, 7, 15, 1);
            Circle(Ksmap, px, py, 16);
        }
    } else if (c <= 143) {
        // a breather
    } else if (c <= 191) {
        // The shoulder guns take turns.
        if (And(c, 3) == 0) {
            const int16_t gx = static_cast<int16_t>(And(c, 4) == 0 ? x + 35 : x + 141);
            AimedFrom(gx, static_cast<int16_t>(y + 60), 12, 45, 3);
        }
    } else {
        // A stream that turns 7 degrees a frame, from 45 to 486.
        FireEntama(static_cast<int16_t>(x + 87), static_cast<int16_t>(y + 63),
                   static_cast<int16_t>(45 + 7 * (c - 192)), 11, 0);
    }
}

} // namespace

int16_t Boss128() {
    Enemy& e = world.CurEnemy;
    if (e.W < 176) {
        Grow(e);
        return -1;
    }
    Move(e);
    DrawBossSprite(0, e.X, e.Y, 176, 160);
    const int16_t c = static_cast<int16_t>(Mod(e.Work[AttackCycle] + 1, 256));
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
constexpr KindDef kBoss128{.Kind = 128, .W = 11, .H = 10, .Life = 480, .FrameW = 11, .FrameH = 10,
                        .Start = Start, .Run = Boss128, .OwnEntry = true, .EntryX = 161, .EntryY = 100};

} // namespace kv
