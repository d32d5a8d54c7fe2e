// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 23: escort of the enemy in slot 0. It holds a post 100 pixels below
// its carrier, streams aimed shots, darts to a random point for three aimed
// rings and comes back; it vanishes with its carrier.
#include "play/enemy/kinds/kind23.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind23 {

int16_t Run(Enemy& e) {
    const Enemy& carrier = world.Enemies[0];
    if (carrier.Life == 0) {
        e.Life = 0;   // no explosion; the table still draws it this once
        return 0;
    }
    int16_t d = Wrap16(e.Work[Phase] - 1);
    int32_t tx, ty;
    if (d > 0) {
        // The post follows whatever holds slot 0 now.
        tx = carrier.X + e.Work[PostOffset];
        ty = carrier.Y + 100;
        if (d == 40 || d == 42) {
            const int16_t mx = Wrap16(e.X + 36), my = Wrap16(e.Y + 38);
            const int16_t a = AngleToPlayer(mx, my);
            FireRing(mx, my, a, 15, 18, 20, 4);
        }
        if (d >= 15 && d <= 30) {
            const int16_t rx = RndInt(20);
            const int16_t px = CInt16(e.X + 26 + rx);
            const int16_t ry = RndInt(20);
            const int16_t py = CInt16(e.Y + 28 + ry);
            FireAtPlayer(px, py, static_cast<float>(28 - d / 1.5), 1);   // 8 at d = 30 up to 18 at d = 15
        }
    } else {
        if (d == 0) {
            e.Work[AimX] = RndInt(261);   // kFieldW - 72: anywhere across the field
            e.Work[AimY] = Wrap16(RndInt(150) + 150);
        }
        tx = e.Work[AimX];
        ty = e.Work[AimY];
        if (d == -17 || d == -21 || d == -25) {
            const int16_t mx = Wrap16(e.X + 36), my = Wrap16(e.Y + 38);
            const int16_t a = AngleToPlayer(mx, my);
            FireRing(mx, my, a, static_cast<float>(-d / 2.0), 8, 45, 3);
        }
        if (d < -30) d = Wrap16(RndInt(30) + 50);   // back to its post
    }
    e.Work[Phase] = d;
    // A fifth of the way, toward zero: it halts up to 4 pixels short.
    e.X = CInt16(e.X + Fix((tx - e.X) * 0.2));
    e.Y = CInt16(e.Y + Fix((ty - e.Y) * 0.2));
    return 0;
}

namespace {

void Start(int16_t x, int16_t, int16_t* wk) {
    wk[PostOffset] = x <= 0 ? 108 : -52;
    wk[Phase] = RndInt(20) + 30;
}

} // namespace
constexpr KindDef kRow{.Kind = 23, .W = 72, .H = 77, .Life = 200, .FrameW = 72, .FrameH = 77,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(23)};

} // namespace kv::kind23
