// SPDX-License-Identifier: GPL-3.0-or-later
// Lasers: six-point trails flown by one of three rules, each rule updated
// by the boss that owns it. Lasers are never shot down; they leave the
// playfield or wait unseen until the next stage start.
#include "play/enemy/lasers.h"

#include <cmath>

#include "base/arith.h"
#include "base/playfield.h"
#include "base/trace.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/render/surface.h"
#include "play/enemy/bullets.h"
#include "play/player/damage.h"

namespace kv {

namespace {

// Whole pixel of a head coordinate, rounded down, held inside 16 bits.
int16_t Floor16(float v) {
    double f = std::floor(static_cast<double>(v));
    return Sat16(static_cast<int64_t>(f < -40000.0 ? -40000.0 : (f > 40000.0 ? 40000.0 : f)));
}

// Steps A to D, shared by the three rules: move, trail, draw, on-screen test.
// Returns whether the laser still counts as on screen.
bool MoveDrawAndTest(Laser& l, bool widening) {
    l.X = l.X + l.VX;
    l.Y = l.Y + l.VY;
    for (int j = 0; j < 5; ++j) {
        l.TrailX[j] = l.TrailX[j + 1];
        l.TrailY[j] = l.TrailY[j + 1];
    }
    l.TrailX[5] = CInt16(l.X);
    l.TrailY[5] = CInt16(l.Y);

    // The zero-length line at the tail also sets the current position.
    Ksmap.DrawWidth = widening ? 1 : 3;
    Line(Ksmap, l.TrailX[0], l.TrailY[0], l.TrailX[0], l.TrailY[0]);
    for (int j = 1; j <= 5; ++j) {
        Ksmap.DrawWidth = Wrap16(widening ? 2 * j + 1 : 3);
        LineTo(Ksmap, l.TrailX[j], l.TrailY[j]);
    }
    Ksmap.DrawWidth = 1;

    // The top edge is not tested: a laser above the playfield stays live.
    for (int j = 1; j <= 5; ++j)
        if (l.TrailX[j] >= 0 && l.TrailX[j] < 334 && l.TrailY[j] < 462) return true;
    return false;
}

// The head at (X, Y) inside the ship's box shrunk by `inset` on every side.
bool HeadInShip(const Laser& l, int inset) {
    return world.MyX + inset <= l.X && l.X <= world.MyX + 31 - inset &&
           world.MyY + inset <= l.Y && l.Y <= world.MyY + 31 - inset;
}

void HitShip(int16_t damage) {
    DamageShip({.damage = damage, .flash = true});
}

} // namespace

void SpawnLaser(int16_t x, int16_t y, float vx, float vy) {
    for (auto& l : world.Lasers) {
        if (l.State != 0) continue;
        l.X = x;
        l.Y = y;
        l.VX = vx;
        l.VY = vy;
        l.State = 1;
        for (int j = 0; j < 6; ++j) {
            l.TrailX[j] = x;
            l.TrailY[j] = y;
        }
        return;
    }
}

void UpdateLasersHoming() {
    for (auto& l : world.Lasers) {
        if (l.State != 1) continue;
        // No speed limit: the laser swings past the ship and back.
        int16_t a = AngleToPlayer(Floor16(l.X), Floor16(l.Y));
        l.VX = static_cast<float>(l.VX + std::cos(a * kDeg) * 2);
        l.VY = static_cast<float>(l.VY + std::sin(a * kDeg) * 2);
        l.State = MoveDrawAndTest(l, true) ? 1 : 0;
        if (world.MyHit == 0 && HeadInShip(l, 0)) HitShip(12);
    }
}

void UpdateLasersRightAngle() {
    for (auto& l : world.Lasers) {
        if (l.State != 1) continue;
        // Once past the ship's centre row it turns sideways toward the ship, once.
        int32_t c = world.MyY + 15;
        if (l.VX == 0 && ((l.VY < 0 && l.Y < c) || (l.VY >= 0 && l.Y > c))) {
            l.VY = 0;
            int32_t side = Sgn(static_cast<double>(world.MyX + 16) - l.X);
            l.VX = static_cast<float>(side == 0 ? 11 : 11 * side);
        }
        l.State = MoveDrawAndTest(l, true) ? 1 : 0;
        if (world.MyHit == 0 && HeadInShip(l, 8)) HitShip(8);
    }
}

void UpdateLasersAimOnce() {
    for (auto& l : world.Lasers) {
        if (l.State <= 0) continue;
        // State counts the updates; it stops at the 16-bit limit rather than
        // wrapping back into the aiming count (a laser gone off the top never
        // leaves, so it can live that long).
        int16_t s = l.State;
        // departs: laser-state-saturates
        l.State = Sat16(static_cast<int32_t>(s) + 1);
        if (s == 12) {
            int16_t a = AngleToPlayer(Floor16(l.X), Floor16(l.Y));
            l.VX = static_cast<float>(std::cos(a * kDeg) * 18);
            l.VY = static_cast<float>(std::sin(a * kDeg) * 18);
        }
        if (!MoveDrawAndTest(l, false)) l.State = 0;
        if (world.MyHit == 0 && HeadInShip(l, 4)) HitShip(8);
    }
}

} // namespace kv
