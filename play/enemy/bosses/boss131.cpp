// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 131: materialises out of scan lines, then floats to random points.
#include "play/enemy/bosses/boss131.h"

#include "base/arith.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bosses/boss_common.h"
#include "play/enemy/bullets.h"
#include "play/enemy/lasers.h"

namespace kv::boss131 {

namespace {

// A band of grey scan lines widens and brightens around the middle row; once
// it is wide enough the picture shows below it and the band shrinks again.
// Whatever lies outside the boss's outline ends up black.
void Entrance(Enemy& e) {
    int16_t b = e.Work[EntranceCount];
    if (b == 20) PlayEffectIfOn(Sfx::SlideHum);
    b = Wrap16(b + 2);
    e.Work[EntranceCount] = b;
    if (b > 85) {
        BitBlt(Ksmap, e.X, e.Y, kRow.FrameW, kRow.FrameH, Pic(kRow.Sheet), 0, 0, SRCCOPY);
        b = Wrap16(170 - b);
    }
    const uint32_t oldColor = Ksmap.ForeColor;
    Ksmap.ForeColor = RGB(3 * b, 3 * b, 3 * b);
    for (int i = 85 - b; i <= 85 + b; ++i) {
        const double r = Rnd();
        if (b > Int(r * 85)) Line(Ksmap, e.X, e.Y + i, e.X + 255, e.Y + i);
    }
    Ksmap.ForeColor = oldColor;
    // OR then XOR with the mask: inside the outline the drawing stays, outside turns black.
    BitBlt(Ksmap, e.X, e.Y, kRow.FrameW, kRow.FrameH, Pic(kRow.Sheet), 0, kRow.FrameH, SRCPAINT);
    BitBlt(Ksmap, e.X, e.Y, kRow.FrameW, kRow.FrameH, Pic(kRow.Sheet), 0, kRow.FrameH, SRCINVERT);
}

// While a part lives: one burst every 20 frames from a muzzle low on the hull.
void ShortCycle(Enemy& e, int16_t x, int16_t y) {
    const int16_t g = Wrap16(Mod(e.Work[AttackCycle] + 1, 20));
    e.Work[AttackCycle] = g;
    if (g != 0) return;
    const double r = Rnd();
    const int16_t a = AngleToPlayer(Wrap16(x + 64), Wrap16(y + 110));
    const int16_t mx = Wrap16(x + 64);
    const int16_t my = CInt16(y + 100 + Int(r * 35));
    if (PartAlive(1) && PartAlive(2))
        FireAimed(mx, my, a, 12, 20, 3);
    else
        FireRing(mx, my, Wrap16(a - 30), 12.5f, 5, 15, 3);
}

// Both parts gone: aimed streams, thrown lasers, then paired fans.
void LongCycle(Enemy& e, int16_t x, int16_t y) {
    const int16_t g = Wrap16(Mod(e.Work[AttackCycle] + 1, 170));
    e.Work[AttackCycle] = g;
    if (g <= 30) {
        const int16_t ly = Wrap16(y + 160), rx = Wrap16(x + 127);
        const int16_t a1 = AngleToPlayer(x, ly);
        FireAimed(x, ly, a1, CInt16(8 + g / 5.0), 15, 0);
        const int16_t a2 = AngleToPlayer(rx, ly);
        FireAimed(rx, ly, a2, CInt16(7.5 + g / 4.0), 15, 0);
    } else if (((g >= 40 && g <= 88) || (g >= 140 && g <= 160)) && Mod(g, 4) == 0) {
        const double r1 = Rnd();
        const double r2 = Rnd();
        SpawnLaser(Wrap16(x + 64), Wrap16(y + 50), static_cast<float>(r1 * 20 - 10),
                   static_cast<float>(-10 - r2 * 10));
    } else if (g >= 100 && g <= 130 && Mod(g, 7) == 0) {
        const double r = Rnd();
        const int16_t t = CInt16(Int(r * 70) + 70 + y);
        // Both fans are aimed from the centre point between the two guns.
        const int16_t a = AngleToPlayer(Wrap16(x + 64), t);
        FireRing(Wrap16(x + 32), t, Wrap16(a - 30), 12, 4, 20, 3);
        FireRing(Wrap16(x + 96), t, Wrap16(a - 30), 12, 4, 20, 3);
    }
}

} // namespace

int16_t Run(Enemy& e) {
    if (e.Work[EntranceCount] < 170) {
        Entrance(e);
        return -1;
    }
    int16_t x = e.X, y = e.Y;
    if (e.Work[EntranceCount] == 170) {
        // The hit box becomes the middle 128 pixels; the picture stays put.
        e.W = 128;
        x = Wrap16(x + 64);
        e.Work[EntranceCount] = 171;
        PlayEffectIfOn(Sfx::HeavyBeam);
    }
    const double r = Rnd();
    if (r < 0.04) {
        const double rx = Rnd();
        const double ry = Rnd();
        e.Work[TargetX] = Wrap16(Int(rx * 141) + 32);
        e.Work[TargetY] = Wrap16(Int(ry * 60) + 10);
    }
    // Fix drops the last tenth, so the glide stops within 9 pixels of the target.
    x = CInt16(x + Fix((e.Work[TargetX] - x) * 0.1));
    y = CInt16(y + Fix((e.Work[TargetY] - y) * 0.1));
    if (PartAlive(1) || PartAlive(2))
        ShortCycle(e, x, y);
    else
        LongCycle(e, x, y);
    e.X = x;
    e.Y = y;
    DrawBossSprite(kRow, Wrap16(x - 64), y);
    UpdateLasersHoming();
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[EntranceCount] = 0;
    wk[TargetX] = 102;
    wk[TargetY] = 0;
    wk[AttackCycle] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 131, .W = 0, .H = 130, .Life = 800, .FrameW = 256, .FrameH = 171,
                        .Start = Start, .Run = Run, .Sheet = BossSheet(3), .OwnEntry = true, .EntryX = 38, .EntryY = 30};

} // namespace kv::boss131
