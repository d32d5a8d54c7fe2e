// Kind 129: drops in, climbs back, walks sideways and fires a heavy beam.
// Work(0) entry speed (50, falling by 4 a frame, then negative); Work(1)
// pause-and-walk counter; Work(2) walk direction -1/+1; Work(3) attack cycle
// 0..279, starting at 215 so the boss opens with a pause, a charge and the beam.
#include "core/arith.h"
#include "core/rnd.h"
#include "core/score.h"
#include "core/trace.h"
#include "enemy/bosses/boss_common.h"
#include "enemy/bosses/bosses.h"
#include "enemy/bullets.h"
#include "render/effects.h"

namespace kv {

namespace {

int16_t I16(int32_t v) { return static_cast<int16_t>(v); }

// Stands still for 30 frames, then walks a pixel a frame for 71, again and again.
void Walk(Enemy& e, int16_t& x, int16_t& y) {
    if (y < 17) y = I16(y + 1);   // also brings the boss back after the beam's recoil
    int16_t c = I16(e.Work[1] + 1);
    if (c > 30) {
        x = I16(x + e.Work[2]);
        if (x < 0) e.Work[2] = 1;
        if (x > 333 - 160) e.Work[2] = -1;
        if (c > 100) {
            const double r = Rnd();
            e.Work[2] = I16(Int(r * 2) * 2 - 1);
            c = 0;
        }
    }
    e.Work[1] = c;
}

void AimedShot(int16_t x, int16_t y) {
    const int16_t a = AngleToPlayer(I16(x + 80), I16(y + 30));
    const double r = Rnd();
    const int16_t sheet = I16(Int(r * 2));
    FireAimed(I16(x + 80), I16(y + 43), a, 12, 40, sheet);
}

// What the boss draws straight onto the main window: the ray from the bottom
// up to the muzzle, then a jagged line back down. The present covers it, so
// it is never seen, but its random numbers are drawn all the same.
template <typename Wobble>
void WindowRays(int16_t x, int16_t y, int16_t stepBase, Wobble wobble) {
    Line(WindowLayer, x + 80, 460, x + 80, y + 190);
    const double r = Rnd();
    const int16_t t = I16(Int(r * 4) + stepBase);
    for (int32_t v = y + 190; v <= 460; v += t) {
        const int32_t dx = wobble();
        LineTo(WindowLayer, x + 80 + dx, v);
    }
}

void Charge(int16_t x, int16_t y, int16_t e) {
    if (e == 220) BossEffect(1007);
    const int16_t px = I16(x + 80), py = I16(y + 190);
    Circle(Ksmap, px, py, 3 * e - 657);
    const double ring = (264 - e) * (264 - e) * 0.096;
    Circle(WindowLayer, px, py, ring);
    WindowRays(x, y, 8, [e] {
        const double r = Rnd();
        return Int(r * (e - 200) * 0.4) - 7;
    });
}

// The beam takes 12 shield points from a ship under it, without the white
// flash of a bullet hit; a ship already flashing is spared.
void BeamDamage(int16_t x, int16_t y) {
    World& w = world;
    if (w.MyHit != 0) return;
    if (!(x + 4 < w.MyX && w.MyX < x + 124 && y + 174 < w.MyY)) return;
    w.Shield = I16(w.Shield - 12);
    DrawShieldMeter();
    w.MyHit = 17;
    BossEffect(1003);
    if (tracer) tracer->Hit(w.Shield);
}

void Beam(int16_t x, int16_t& y, int16_t e) {
    if (e == 240) {
        BossEffect(1008);
        y = I16(y - 8);   // recoil
        AddDots(I16(x + 20), I16(y + 190), 23);
        AddDots(I16(x + 140), I16(y + 190), 23);
    }
    Ksmap.FillStyle = vbFSSolid;
    const int16_t r = (e % 2 == 0) ? 60 : 58;
    Circle(Ksmap, x + 80, y + 190, r);
    LineBoxFilled(Ksmap, x + 80 - r, y + 190, x + 80 + r, 461);
    WindowRays(x, y, 12, [] {
        const double q = Rnd();
        return Int(q * 160) - 80;
    });
    BeamDamage(x, y);
}

void Fade(int16_t x, int16_t y, int16_t e) {
    const int32_t t = CInt((280 - e) * (280 - e) * 0.6);
    Circle(Ksmap, x + 80, y + 190, t);
    LineBoxFilled(Ksmap, x + 80 - t, y + 190, x + 80 + t, 461);
}

void Attack(int16_t x, int16_t& y, int16_t e) {
    if (e <= 49) {
        if (e % 2 == 0) AimedShot(x, y);
    } else if (e <= 79) {
        // departs: boss129-attack-list
        if (e % 4 == 0) AimedShot(x, y);
        // the side cannons
        FireEntama(I16(x + 6), I16(y + 220), 90, 32, 2);
        FireEntama(I16(x + 154), I16(y + 220), 90, 32, 2);
    } else if (e <= 99) {
    } else if (e <= 144) {
        // Two streams sweeping across the ship in opposite directions.
        if (e % 2 == 0) {
            const int16_t h = I16(y + 90);
            const int32_t sweep = Mod(7 * e, 90);
            const int16_t a1 = AngleToPlayer(I16(x + 30), h);
            FireEntama(I16(x + 30), h, I16(a1 + sweep - 45), 13, 1);
            const int16_t a2 = AngleToPlayer(I16(x + 130), h);
            FireEntama(I16(x + 130), h, I16(a2 - sweep + 45), 13, 1);
        }
    } else if (e <= 159) {
    } else if (e <= 199) {
        if (e % 3 == 0) {
            const int16_t px = I16(x + 80), py = I16(y + 56);
            const int16_t a = AngleToPlayer(px, py);
            const double r = Rnd();
            FireRing(px, py, I16(a + Int(r * 90) - 45), 12, 3, 14, 3);
        }
    } else if (e <= 219) {
    } else if (e <= 239) {
        Charge(x, y, e);
    } else if (e <= 269) {
        Beam(x, y, e);
    } else {
        Fade(x, y, e);
    }
}

} // namespace

int16_t Boss129() {
    Enemy& en = world.CurEnemy;
    int16_t x = en.X, y = en.Y;
    if (en.Work[0] >= 0) {
        // From y -232 it falls 50, 46, ..., 2: 13 frames down to y 106.
        y = I16(y + en.Work[0]);
        en.Work[0] = I16(en.Work[0] - 4);
    } else if (y > 19) {
        y = I16(y - 7);   // 13 frames back up to y 15
    } else {
        Walk(en, x, y);
        const int16_t e = I16(Mod(en.Work[3] + 1, 280));
        en.Work[3] = e;
        Attack(x, y, e);
    }
    // Drawn after the charge and the beam, so the sprite covers the beam's top.
    DrawBossSprite(1, x, y, 160, 232);
    en.X = x;
    en.Y = y;
    return -1;
}

} // namespace kv
