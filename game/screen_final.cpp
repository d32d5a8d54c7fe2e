// SPDX-License-Identifier: GPL-3.0-or-later
// The final blast after the last boss: its glow shrinks into the core, a
// white flash and a yellow disc burst out, and the fortress breaks into
// debris that slows, falls and burns down to small sparks.
#include <cstdint>

#include "base/arith.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/world.h"
#include "game/screens.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bullets.h"

namespace kv {
namespace {

// Centre of the fallen last boss (CurEnemy holds its record).
int16_t BlastX() { return Wrap16(world.CurEnemy.X + 80); }
int16_t BlastY() { return Wrap16(world.CurEnemy.Y + 80); }

// A filled disc in the given fill colour, outlined in the text colour.
void Disc(int32_t r, uint32_t fill) {
    uint32_t kept = Ksmap.FillColor;
    Ksmap.FillColor = fill;
    Circle(Ksmap, BlastX(), BlastY(), r);
    Ksmap.FillColor = kept;
}

} // namespace

void DrawFinalGlow(int16_t t) {
    int32_t r = IDiv((140 - t) * (140 - t), 50);
    Disc(r, RGB(3 * t, 3 * t, 0));
}

void DrawFinalFlash(int16_t t) {
    if (t == 120) {
        BitBlt(Ksmap, 0, 0, kFieldW, kFieldH, Ksmap, 0, 0, WHITENESS);
        int16_t cx = BlastX(), cy = BlastY();
        for (int i = 0; i < 80; ++i) {
            double u1 = Rnd();
            double u2 = Rnd();
            FireEntama(cx, cy, Wrap16(Int(u1 * 360)), static_cast<float>(u2 * 8), 4);
        }
    }
    int32_t r = 2060 - 15 * t;
    Disc(30 * t - 3570, RGB(r, r, 0));
}

void MoveDebris() {
    for (Entama& e : world.Entamas) {
        if (e.Frame < 0) continue;
        e.X += e.DX;
        e.Y += e.DY;
        e.DX = IDiv(e.DX * 97, 100);
        e.DY = IDiv(e.DY * 97, 100) + 700;
        int32_t x = IDiv(e.X, 10000), y = IDiv(e.Y, 10000);
        double u = Rnd();
        int32_t c = IDiv(e.Frame, 14) * 24 + 24 * Int(u * 3);
        // Past the sheet's eighth frame a piece has burnt out and shows nothing.
        if (c < 8 * 24) {
            BitBlt(Ksmap, x, y, 24, 24, Pic(PicId::chrHibana), c, 24, SRCAND);
            BitBlt(Ksmap, x, y, 24, 24, Pic(PicId::chrHibana), c, 0, SRCPAINT);
        }
        e.Frame = Sat16(e.Frame + 1);
    }
}

} // namespace kv
