// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 29: twin-beam cruiser. It settles at y 30 and drifts sideways; its
// 160-frame cycle is turned fans, six twin beams down to the bottom edge
// that hit the ship directly, then aimed and sweeping gun fire.
// Cannons at x offsets 46 and 126, guns at 8 and 164.
#include "play/enemy/kinds/kind29.h"

#include "base/playfield.h"
#include "base/trace.h"
#include "media/audio/audio.h"
#include "media/render/surface.h"
#include "play/enemy/kinds/kind_common.h"
#include "play/player/damage.h"

namespace kv::kind29 {

namespace {

// The ship's centre column strictly inside one of the two beams' columns.
void BeamHitTest(const Enemy& e) {
    World& w = world;
    if (w.MyHit != 0) return;
    const int32_t col = w.MyX + 16;
    const bool left = col > e.X + 32 && col < e.X + 60;
    const bool right = col > e.X + 112 && col < e.X + 140;
    if (!(left || right) || !(w.MyY > e.Y + 132)) return;
    // kept: beam-hit-no-flash
    DamageShip({.damage = 8});
}

void Beams(const Enemy& e, int16_t c) {
    if (c <= 7) {   // charging
        Circle(Ksmap, e.X + 46, e.Y + 148, 2 * c);
        Circle(Ksmap, e.X + 126, e.Y + 148, 2 * c);
    } else if (c == 8) {
        LineBoxFilled(Ksmap, e.X + 38, e.Y + 146, e.X + 53, kFieldH);
        LineBoxFilled(Ksmap, e.X + 119, e.Y + 146, e.X + 134, kFieldH);
        PlayEffectIfOn(Sfx::HeavyBeam);
        BeamHitTest(e);
    } else {        // fading: half-widths 7, 3, 1, 1, 0, 0, 0
        const int32_t hw = IDiv(8, c - 8) - 1;
        LineBoxFilled(Ksmap, e.X + 46 - hw, e.Y + 146, e.X + 46 + hw, kFieldH);
        LineBoxFilled(Ksmap, e.X + 126 - hw, e.Y + 146, e.X + 126 + hw, kFieldH);
    }
}

void Guns(const Enemy& e, int16_t t) {
    const int16_t lx = Wrap16(e.X + 8), rx = Wrap16(e.X + 164);
    const int16_t gy = Wrap16(e.Y + 60);
    const int16_t aL = AngleToPlayer(lx, gy);
    const int16_t aR = AngleToPlayer(rx, gy);
    if (t % 2 == 1) {
        FireAimed(lx, gy, aL, 12, 40, 3);
        FireAimed(rx, gy, aR, 12, 40, 3);
    } else {
        // The left gun sweeps from 35 degrees one side of the ship to 75 the other; the right mirrors it.
        FireEntama(lx, gy, Wrap16(aL - 5 * t + 675), 11.5f, 3);
        FireEntama(rx, gy, Wrap16(aR + 5 * t - 675), 11.5f, 3);
    }
}

} // namespace

int16_t Run(Enemy& e) {
    if (e.Y < 30) {
        e.Y = Wrap16(e.Y + IDiv(40 - e.Y, 10));   // always ends exactly at 30
    } else {
        int16_t b = e.Work[SideSpeed];
        e.X = Wrap16(e.X + b);
        // The edges are tested before the random reversal, which can undo the
        // turn: the cruiser may stray a few pixels past an edge.
        if (e.X < 0) b = Wrap16(Abs(b));
        if (e.X > 161) b = Wrap16(-Abs(b));   // kFieldW - 172
        const double r = Rnd();
        if (r < 0.02) b = Wrap16(-b);
        e.Work[SideSpeed] = b;

        const int16_t t = Wrap16(Mod(e.Work[AttackClock] + 1, 160));
        e.Work[AttackClock] = t;
        if (t <= 30) {
            if (t % 3 == 0) {
                const int16_t mx = Wrap16(e.X + 86), my = Wrap16(e.Y + 70);
                const int16_t a = AngleToPlayer(mx, my);
                const int16_t turn = RndInt(50);
                FireRing(mx, my, CInt16(a - 65 + turn), 12.5f, 5, 20, 1);
            }
        } else if (t >= 40 && t <= 127) {
            Beams(e, And(t, 15));
        } else if (t >= 128 && t <= 150) {
            Guns(e, t);
        }
    }
    DrawSelf(e, kRow, 0);   // never culled: it leaves only when destroyed
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[SideSpeed] = RndInt(2) * 4 - 2;
    wk[AttackClock] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 29, .W = 172, .H = 100, .Life = 480, .FrameW = 172, .FrameH = 148,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(29)};

} // namespace kv::kind29
