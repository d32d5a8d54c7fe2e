// Explosions: a ring that overwrites its oldest entry, so adding never fails.
// They live beside the enemies because, from the second pass on, a fresh one
// fires back at the ship.
#include "enemy/explosions.h"

#include "core/arith.h"
#include "core/world.h"
#include "enemy/bullets.h"
#include "render/pictures.h"
#include "render/surface.h"

namespace kv {

void AddBomb(int16_t x, int16_t y, int16_t frame) {
    Bomb& b = world.Bombs[world.BombNext];
    b.X = x;
    b.Y = y;
    b.Frame = frame;
    world.BombNext = Wrap16(Mod(world.BombNext + 1, 32));
}

void UpdateBombs() {
    for (auto& b : world.Bombs) {
        if (b.Frame >= 128 && b.Frame <= 143) {
            // Big explosion: each small frame enlarged threefold, two ticks each;
            // its mask pass is never dropped.
            int k = IDiv(b.Frame - 128, 2);
            PaintPicture(Ksmap, Pic(PicId::chrBomb), b.X, b.Y, 144, 144, k * 48, 48, 48, 48, SRCAND);
            PaintPicture(Ksmap, Pic(PicId::chrBomb), b.X, b.Y, 144, 144, k * 48, 0, 48, 48, SRCPAINT);
            b.Y = Wrap16(b.Y + world.ScrollSpeed + 2);
            b.Frame = Wrap16(b.Frame + 1);
        } else if (b.Frame > 7) {
            b.Frame = 9;
        } else {
            if (b.Frame >= 0) {
                if (settings.spflgBm) BitBlt(Ksmap, b.X, b.Y, 48, 48, Pic(PicId::chrBomb), b.Frame * 48, 48, SRCAND);
                BitBlt(Ksmap, b.X, b.Y, 48, 48, Pic(PicId::chrBomb), b.Frame * 48, 0, SRCPAINT);
            }
            // From the second pass through the game on, a fresh explosion well
            // above the ship fires back at it.
            if (b.Frame == 0 && world.MyY - b.Y > 128 && world.LoopCount > 0) {
                int16_t cx = Wrap16(b.X + 24), cy = Wrap16(b.Y + 24);
                int16_t a = AngleToPlayer(cx, cy);
                FireAimed(cx, cy, a, 12, 10, Wrap16(world.LoopCount - 1));
            }
            // Delayed entries drift with the background before they show.
            b.Frame = Wrap16(b.Frame + 1);
            b.Y = Wrap16(b.Y + world.ScrollSpeed + 2);
        }
    }
}

} // namespace kv
