// SPDX-License-Identifier: GPL-3.0-or-later
// Background stars and spark particles. Sparks live in a ring that
// overwrites its oldest entry, so adding never fails.
#include "media/render/effects.h"

#include "base/arith.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"

namespace kv {

void UpdateStars() {
    if (settings.dsflgStar == 0) return;
    // The stars past scrStars keep their places unseen.
    // departs: star-count-clamped
    int last = settings.scrStars < 0 ? -1 : (settings.scrStars > 19 ? 19 : settings.scrStars);
    for (int i = 0; i <= last; ++i) {
        Star& s = world.Stars[i];
        s.Y = Wrap16(s.Y + And(i, 3) + world.ScrollSpeed);
        if (s.Y > kFieldH) {
            s.Y = -8;
            double r = Rnd();
            s.X = Wrap16(Int(r * kFieldW));
        }
        if (s.Y < -8) {   // only on stages that scroll upward
            s.Y = kFieldH;
            double r = Rnd();
            s.X = Wrap16(Int(r * kFieldW));
        }
        BitBlt(Ksmap, s.X, s.Y, 1, 8, Pic(PicId::chrStar), 0, 0, SRCCOPY);
    }
}

void AddDots(int16_t x, int16_t y, int16_t count) {
    if (settings.dsflgDots == 0) return;
    for (int i = 0; i < count; ++i) {
        Dot& d = world.Dots[world.DotNext];
        d.X = Wrap16(10 * x + 5);
        d.Y = Wrap16(10 * y + 5);
        double rVX = Rnd();
        d.VX = Wrap16(Int(rVX * 121) - 60);
        double rVY = Rnd();
        d.VY = Wrap16(Int(rVY * 121) - 30);
        double rLife = Rnd();
        d.Life = Wrap16(Int(rLife * 5) + 9);
        world.DotNext = Wrap16(world.DotNext + 1);
        if (world.DotNext >= 48) world.DotNext = 0;
    }
}

void UpdateDots() {
    // Switched off, sparks keep their state and go on when switched back on.
    if (settings.dsflgDots == 0) return;
    for (auto& d : world.Dots) {
        if (d.Life <= 0) continue;
        d.Life = Wrap16(d.Life - 1);
        d.X = Wrap16(d.X + d.VX);
        d.Y = Wrap16(d.Y + d.VY);
        d.VX = Wrap16(IDiv(d.VX * 9, 10));
        d.VY = Wrap16(IDiv(d.VY * 9, 10));
        PSet(Ksmap, IDiv(d.X, 10), IDiv(d.Y, 10));
    }
}

} // namespace kv
