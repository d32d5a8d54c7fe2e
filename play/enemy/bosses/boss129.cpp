// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 129: drops in, climbs back, walks sideways and fires a heavy beam.
#include "play/enemy/bosses/boss129.h"

#include "base/arith.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/trace.h"
#include "media/render/effects.h"
#include "play/enemy/bosses/boss_common.h"
#include "play/enemy/bullets.h"
#include "play/player/damage.h"

namespace kv::boss129 {

namespace {

// Stands still for 30 frames, then walks a pixel a frame for 71, again and again.
void Walk(Enemy& e, int16_t& x, int16_t& y) {
    if (y < 17) y = Wrap16(y + 1);   // also brings the boss back after the beam's recoil
    int16_t c = Wrap16(e.Work[WalkCounter] + 1);
    if (c > 30) {
        x = Wrap16(x + e.Work[WalkDir]);
        if (x < 0) e.Work[WalkDir] = 1;
        if (x > kFieldW - 160) e.Work[WalkDir] = -1;
        if (c > 100) {
            const double r = Rnd();
            e.Work[WalkDir] = Wrap16(Int(r * 2) * 2 - 1);
            c = 0;
        }
    }
    e.Work[WalkCounter] = c;
}

void AimedShot(int16_t x, int16_t y) {
    const int16_t a = AngleToPlayer(Wrap16(x + 80), Wrap16(y + 30));
    const double r = Rnd();
    const int16_t sheet = Wrap16(Int(r * 2));
    FireAimed(Wrap16(x + 80), Wrap16(y + 43), a, 12, 40, sheet);
}

// What the boss draws straight onto the main window: the ray from the bottom
// up to the muzzle, then a jagged line back down. The present covers it, so
// it is never seen, but its random numbers are drawn all the same.
template <typename Wobble>
void WindowRays(int16_t x, int16_t y, int16_t stepBase, Wobble wobble) {
    Line(WindowLayer, x + 80, 460, x + 80, y + 190);
    const double r = Rnd();
    const int16_t t = Wrap16(Int(r * 4) + stepBase);
    for (int32_t v = y + 190; v <= 460; v += t) {
        const int32_t dx = wobble();
        LineTo(WindowLayer, x + 80 + dx, v);
    }
}

void Charge(int16_t x, int16_t y, int16_t e) {
    if (e == 220) PlayEffectIfOn(Sfx::ChargeWhine);
    const int16_t px = Wrap16(x + 80), py = Wrap16(y + 190);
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
    DamageShip({.damage = 12});
}

void Beam(int16_t x, int16_t& y, int16_t e) {
    if (e == 240) {
        PlayEffectIfOn(Sfx::HeavyBeam);
        y = Wrap16(y - 8);   // recoil
        AddDots(Wrap16(x + 20), Wrap16(y + 190), 23);
        AddDots(Wrap16(x + 140), Wrap16(y + 190), 23);
    }
    Ksmap.FillStyle = vbFSSolid;
    const int16_t r = (e % 2 == 0) ? 60 : 58;
    Circle(Ksmap, x + 80, y + 190, r);
    LineBoxFilled(Ksmap, x + 80 - r, y + 190, x + 80 + r, kFieldH);
    WindowRays(x, y, 12, [] {
        const double q = Rnd();
        return Int(q * 160) - 80;
    });
    BeamDamage(x, y);
}

void Fade(int16_t x, int16_t y, int16_t e) {
    const int32_t t = CInt((280 - e) * (280 - e) * 0.6);
    Circle(Ksmap, x + 80, y + 190, t);
    LineBoxFilled(Ksmap, x + 80 - t, y + 190, x + 80 + t, kFieldH);
}

void Attack(int16_t x, int16_t& y, int16_t e) {
    if (e <= 49) {
        if (e % 2 == 0) AimedShot(x, y);
    } else if (e <= 79) {
        // departs: boss129-attack-list
        if (e % 4 == 0) AimedShot(x, y);
        // the side cannons
        FireEntama(Wrap16(x + 6), Wrap16(y + 220), 90, 32, 2);
        FireEntama(Wrap16(x + 154), Wrap16(y + 220), 90, 32, 2);
    } else if (e <= 99) {
    } else if (e <= 144) {
        // Two streams sweeping across the ship in opposite directions.
        if (e % 2 == 0) {
            const int16_t h = Wrap16(y + 90);
            const int32_t sweep = Mod(7 * e, 90);
            const int16_t a1 = AngleToPlayer(Wrap16(x + 30), h);
            FireEntama(Wrap16(x + 30), h, Wrap16(a1 + sweep - 45), 13, 1);
            const int16_t a2 = AngleToPlayer(Wrap16(x + 130), h);
            FireEntama(Wrap16(x + 130), h, Wrap16(a2 - sweep + 45), 13, 1);
        }
    } else if (e <= 159) {
    } else if (e <= 199) {
        if (e % 3 == 0) {
            const int16_t px = Wrap16(x + 80), py = Wrap16(y + 56);
            const int16_t a = AngleToPlayer(px, py);
            const double r = Rnd();
            FireRing(px, py, Wrap16(a + Int(r * 90) - 45), 12, 3, 14, 3);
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

int16_t Run(Enemy& en) {
    int16_t x = en.X, y = en.Y;
    if (en.Work[EntrySpeed] >= 0) {
        // From y -232 it falls 50, 46, ..., 2: 13 frames down to y 106.
        y = Wrap16(y + en.Work[EntrySpeed]);
        en.Work[EntrySpeed] = Wrap16(en.Work[EntrySpeed] - 4);
    } else if (y > 19) {
        y = Wrap16(y - 7);   // 13 frames back up to y 15
    } else {
        Walk(en, x, y);
        const int16_t e = Wrap16(Mod(en.Work[AttackCycle] + 1, 280));
        en.Work[AttackCycle] = e;
        Attack(x, y, e);
    }
    // Drawn after the charge and the beam, so the sprite covers the beam's top.
    DrawBossSprite(kRow, x, y);
    en.X = x;
    en.Y = y;
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[EntrySpeed] = 50;
    wk[WalkCounter] = 0;
    wk[WalkDir] = RndSign();
    wk[AttackCycle] = 215;
}

} // namespace
constexpr KindDef kRow{.Kind = 129, .W = 160, .H = 200, .Life = 700, .FrameW = 160, .FrameH = 232,
                        .Start = Start, .Run = Run, .Sheet = BossSheet(1), .OwnEntry = true, .EntryX = 86, .EntryY = -232};

} // namespace kv::boss129
