// SPDX-License-Identifier: GPL-3.0-or-later
// Shots against enemies, the kill and its points, bullets against the ship.
#include "play/player/collide.h"

#include "base/arith.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/trace.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/render/effects.h"
#include "media/render/surface.h"
#include "play/enemy/explosions.h"
#include "play/player/damage.h"
#include "play/player/score_line.h"

namespace kv {
namespace {

// Explosions of a kill of size s; returns the kill-sound class (0: leave it).
int16_t Burst(int16_t j, int32_t s) {
    World& w = world;
    const Enemy& e = w.Enemies[j];
    if (s <= 32) {
        AddBomb(Wrap16(e.X - 8), Wrap16(e.Y - 8), 0);
        return 1;
    }
    if (s <= 256) {
        int32_t n = s <= 64 ? s * s / 600 + 1 : s * s / 800 + 1;
        for (int32_t i = 0; i < n; ++i) {
            double r1 = Rnd();
            double r2 = Rnd();
            double r3 = Rnd();
            AddBomb(Wrap16(e.X + Int(r1 * e.W) - 24), Wrap16(e.Y + Int(r2 * e.H) - 24), Wrap16(-Int(r3 * 5)));
        }
        return s <= 64 ? 2 : 3;
    }
    if (j == w.BossSlot) {
        // The boss has fallen: the stage-end countdown starts, repeats stop, bullets vanish.
        w.WarnTimer = -1;
        for (SetnSlot& t : w.SetnSlots) t.Text[0] = '\0';
        for (Entama& b : w.Entamas) b.Frame = -1;
    }
    for (int i = 0; i < 31; ++i) {
        double r1 = Rnd();
        double r2 = Rnd();
        double r3 = Rnd();
        AddBomb(Wrap16(e.X + Int(r1 * (e.W + 64)) - 56), Wrap16(e.Y + Int(r2 * (e.H + 64)) - 56), Wrap16(-Int(r3 * 16)));
    }
    AddBomb(Wrap16(e.X + e.W / 2 - 72), Wrap16(e.Y + e.H / 2 - 72), 128);
    PlayEffectIfOn(Sfx::BossExplosion);
    return 0;
}

// Enemy j has lost its last life.
int16_t Kill(int16_t j) {
    World& w = world;
    const Enemy& e = w.Enemies[j];
    w.KillCount = Wrap16(w.KillCount + 1);
    int32_t s = e.W > e.H ? e.W : e.H;
    if (j == w.BossSlot && s < 257) s = 257;
    int32_t points = KillPoints(s);
    int16_t mult = ProximityMultiplier(j);
    if (tracer) tracer->Kill(j, e.Kind, points, mult);
    AddScore(points, mult);
    return Burst(j, s);
}

void ShotsAgainstEnemies() {
    World& w = world;
    int16_t soundClass = 0;
    for (Mytama& m : w.Mytamas) {
        if (m.Y < -15) continue;
        int32_t cx = ShotCentreX(m), cy = ShotCentreY(m);
        for (int16_t j = 0; j < 32; ++j) {
            // kept: part-inside-boss
            Enemy& e = w.Enemies[j];
            if (!Shootable(e) || !EnemyHitBox(e).Contains(cx, cy)) continue;
            e.Life = Wrap16(e.Life - 1);
            AddDots(Wrap16(cx), Wrap16(cy), 6);
            m.Y = -16;
            if (e.Life > 8) w.FocusTimer = 10;
            if (e.Life == 0) {
                int16_t c = Kill(j);
                if (c != 0) soundClass = c;
            }
            // The shot is spent: it hits nothing more this frame.
            cx = -10000 + 4;
            cy = -16 + 8;
        }
    }
    // Kill-sound class 1 is the small pop, each class above it the next effect.
    if (soundClass != 0) PlayEffectIfOn(static_cast<Sfx>(SfxNumber(Sfx::SmallPop) - 1 + soundClass));
}

void BulletsAgainstShip() {
    World& w = world;
    for (Entama& t : w.Entamas) {
        if (t.Frame < 0 || w.MyHit != 0) continue;
        if (BulletHitBox(t).Overlaps(ShipCoreBox())) {
            DamageShip({.damage = 8, .hitTimer = 16, .flash = true, .reportBeforeSound = true});
            for (Entama& f : w.Entamas) f.Frame = -1;
            return;
        }
    }
}

void ShipDestruction() {
    World& w = world;
    if (w.Shield >= 0 || w.MyHit != 16) return;
    w.MyHit = -1;
    for (int i = 0; i < 31; ++i) {
        double r1 = Rnd();
        double r2 = Rnd();
        double r3 = Rnd();
        AddBomb(Wrap16(w.MyX + Int(r1 * 101) - 50), Wrap16(w.MyY + Int(r2 * 101) - 50), Wrap16(-8 - Int(r3 * 8)));
    }
    AddBomb(Wrap16(w.MyX - 56), Wrap16(w.MyY - 56), 128);
}

} // namespace

bool Shootable(const Enemy& e) { return e.W >= 1 && e.Life >= 1; }

// The shot's top-left (a, b) hits when X - 4 <= a <= X + W - 4 and
// Y - 12 <= b <= Y + H - 8: its centre (a + 4, b + 8) within this box.
HitBox EnemyHitBox(const Enemy& e) { return {e.X, e.Y - 4, e.X + e.W, e.Y + e.H}; }
int32_t ShotCentreX(const Mytama& m) { return m.X + 4; }
int32_t ShotCentreY(const Mytama& m) { return m.Y + 8; }

HitBox BulletHitBox(const Entama& t) {
    // Whole pixels, the fraction dropped.
    int32_t bx = t.X / 10000, by = t.Y / 10000;
    return {bx, by, bx + t.W - 1, by + t.H - 1};
}

// The ship's 9 x 9 core: MyX + 11..19 by MyY + 11..19.
HitBox ShipCoreBox() { return {world.MyX + 11, world.MyY + 11, world.MyX + 19, world.MyY + 19}; }

int32_t KillPoints(int32_t s) {
    // departs: kill-points-capped
    int64_t cube = static_cast<int64_t>(s) * s * s;
    int64_t points = cube / 10000 * 10;
    // No enemy is anywhere near this big; keep the sum inside the score's width.
    return points > INT32_MAX ? INT32_MAX : static_cast<int32_t>(points);
}

int16_t ProximityMultiplier(int16_t j) {
    const World& w = world;
    const Enemy& e = w.Enemies[j];
    // The lowest 30 % of the playfield, and the boss, always score single.
    if (w.MyY + 16 > kFieldH * 0.7 || j == w.BossSlot) return 1;
    int32_t d = Abs(e.Y + e.H / 2 - w.MyY - 16);
    if (d <= 32) return 5;
    if (d <= 48) return 4;
    if (d <= 64) return 3;
    if (d <= 112) return 2;
    return 1;
}

void CheckHits() {
    ShotsAgainstEnemies();
    BulletsAgainstShip();
    ShipDestruction();
}

} // namespace kv
