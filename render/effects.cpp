// Background stars, spark particles and explosions. Sparks and explosions
// live in rings that overwrite their oldest entry, so adding never fails.
#include "render/effects.h"

#include "core/arith.h"
#include "core/playfield.h"
#include "core/rnd.h"
#include "core/world.h"
#include "enemy/bullets.h"
#include "render/pictures.h"
#include "render/surface.h"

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
            s.X = static_cast<int16_t>(Int(r * kFieldW));
        }
        if (s.Y < -8) {   // only on stages that scroll upward
            s.Y = kFieldH;
            double r = Rnd();
            s.X = static_cast<int16_t>(Int(r * kFieldW));
        }
        BitBlt(Ksmap, s.X, s.Y, 1, 8, chrStar, 0, 0, SRCCOPY);
    }
}

void AddDots(int16_t x, int16_t y, int16_t count) {
    if (settings.dsflgDots == 0) return;
    for (int i = 0; i < count; ++i) {
        Dot& d = world.Dots[world.DotNext];
        d.X = Wrap16(10 * x + 5);
        d.Y = Wrap16(10 * y + 5);
        double rVX = Rnd();
        d.VX = static_cast<int16_t>(Int(rVX * 121) - 60);
        double rVY = Rnd();
        d.VY = static_cast<int16_t>(Int(rVY * 121) - 30);
        double rLife = Rnd();
        d.Life = static_cast<int16_t>(Int(rLife * 5) + 9);
        world.DotNext = static_cast<int16_t>(world.DotNext + 1);
        if (world.DotNext >= 48) world.DotNext = 0;
    }
}

void UpdateDots() {
    // Switched off, sparks keep their state and go on when switched back on.
    if (settings.dsflgDots == 0) return;
    for (auto& d : world.Dots) {
        if (d.Life <= 0) continue;
        d.Life = static_cast<int16_t>(d.Life - 1);
        d.X = Wrap16(d.X + d.VX);
        d.Y = Wrap16(d.Y + d.VY);
        d.VX = static_cast<int16_t>(IDiv(d.VX * 9, 10));
        d.VY = static_cast<int16_t>(IDiv(d.VY * 9, 10));
        PSet(Ksmap, IDiv(d.X, 10), IDiv(d.Y, 10));
    }
}

void AddBomb(int16_t x, int16_t y, int16_t frame) {
    Bomb& b = world.Bombs[world.BombNext];
    b.X = x;
    b.Y = y;
    b.Frame = frame;
    world.BombNext = static_cast<int16_t>(Mod(world.BombNext + 1, 32));
}

void UpdateBombs() {
    for (auto& b : world.Bombs) {
        if (b.Frame >= 128 && b.Frame <= 143) {
            // Big explosion: each small frame enlarged threefold, two ticks each;
            // its mask pass is never dropped.
            int k = IDiv(b.Frame - 128, 2);
            PaintPicture(Ksmap, chrBomb, b.X, b.Y, 144, 144, k * 48, 48, 48, 48, SRCAND);
            PaintPicture(Ksmap, chrBomb, b.X, b.Y, 144, 144, k * 48, 0, 48, 48, SRCPAINT);
            b.Y = Wrap16(b.Y + world.ScrollSpeed + 2);
            b.Frame = static_cast<int16_t>(b.Frame + 1);
        } else if (b.Frame > 7) {
            b.Frame = 9;
        } else {
            if (b.Frame >= 0) {
                if (settings.spflgBm) BitBlt(Ksmap, b.X, b.Y, 48, 48, chrBomb, b.Frame * 48, 48, SRCAND);
                BitBlt(Ksmap, b.X, b.Y, 48, 48, chrBomb, b.Frame * 48, 0, SRCPAINT);
            }
            // From the second pass through the game on, a fresh explosion well
            // above the ship fires back at it.
            if (b.Frame == 0 && world.MyY - b.Y > 128 && world.LoopCount > 0) {
                int16_t cx = Wrap16(b.X + 24), cy = Wrap16(b.Y + 24);
                int16_t a = AngleToPlayer(cx, cy);
                FireAimed(cx, cy, a, 12, 10, static_cast<int16_t>(world.LoopCount - 1));
            }
            // Delayed entries drift with the background before they show.
            b.Frame = static_cast<int16_t>(b.Frame + 1);
            b.Y = Wrap16(b.Y + world.ScrollSpeed + 2);
        }
    }
}

} // namespace kv
