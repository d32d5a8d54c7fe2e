// SPDX-License-Identifier: GPL-3.0-or-later
// Explosions: a ring that overwrites its oldest entry, so adding never fails.
// They live beside the enemies because, from the second pass on, a fresh one
// fires back at the ship.
#include "play/enemy/explosions.h"

#include "base/arith.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bullets.h"

namespace kv {
namespace {

// One frame of the explosion sheet (square), and the big one, three times as large.
constexpr int16_t kBombSize = PictureRow(PicId::chrBomb).frameW;
constexpr int16_t kBigBombSize = 3 * kBombSize;
static_assert(PictureRow(PicId::chrBomb).frameH == kBombSize, "explosion frames are square");

} // namespace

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
            const Picture& sheet = Pic(PicId::chrBomb);
            PaintPicture(Ksmap, sheet, b.X, b.Y, kBigBombSize, kBigBombSize, k * kBombSize, kBombSize, kBombSize,
                         kBombSize, SRCAND);
            PaintPicture(Ksmap, sheet, b.X, b.Y, kBigBombSize, kBigBombSize, k * kBombSize, 0, kBombSize, kBombSize,
                         SRCPAINT);
            b.Y = Wrap16(b.Y + world.ScrollSpeed + 2);
            b.Frame = Wrap16(b.Frame + 1);
        } else if (b.Frame > 7) {
            b.Frame = 9;
        } else {
            if (b.Frame >= 0) {
                const Picture& sheet = Pic(PicId::chrBomb);
                const int fx = b.Frame * kBombSize;
                if (settings.spflgBm) BitBlt(Ksmap, b.X, b.Y, kBombSize, kBombSize, sheet, fx, kBombSize, SRCAND);
                BitBlt(Ksmap, b.X, b.Y, kBombSize, kBombSize, sheet, fx, 0, SRCPAINT);
            }
            // From the second pass through the game on, a fresh explosion well
            // above the ship fires back at it.
            if (b.Frame == 0 && world.MyY - b.Y > 128 && world.LoopCount > 0) {
                int16_t cx = Wrap16(b.X + kBombSize / 2), cy = Wrap16(b.Y + kBombSize / 2);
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
