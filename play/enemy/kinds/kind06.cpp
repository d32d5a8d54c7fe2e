// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 6: homing dart that fires once and then turns away from the ship.
#include "play/enemy/kinds/kind06.h"

#include <cmath>

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind06 {

int16_t Run(Enemy& e) {
    const int16_t h = e.Work[Heading];
    // Each axis is rounded down on its own: heading 270 has a cosine a hair
    // below 0, so a dart flying straight up drifts one pixel left a frame.
    e.X += Int(std::cos(h * kDeg) * 8);
    e.Y += Int(std::sin(h * kDeg) * 8);

    // Frame 0 faces down (heading near 90); the index rises anticlockwise.
    // On the first frame h may still be -90..-1 straight from the aim; 101 - h is then used as it is.
    int16_t k = Wrap16(101 - h);
    if (k < 0) k += 360;
    const int16_t frame = Wrap16(Int(k / 22.5) * 32);

    const int16_t g = Wrap16(e.Work[Age] + 1);
    e.Work[Age] = g;
    int16_t r;
    if (g <= 22) r = 10;
    else if (g <= 26) r = -22;
    else r = -10;
    if (g == 23) FireAtPlayer(e.X + 15, e.Y + 15, 11, 0);

    const int16_t a = AngleToPlayer(e.X + 15, e.Y + 15);
    int16_t l = Wrap16(Mod(a - h, 360));
    if (l < 0) l += 360;
    int16_t n;
    if (l <= 178) n = Wrap16(h + r);
    else if (l <= 180) n = h;  // the ship dead behind (or ahead when turning away): keep the heading
    else n = Wrap16(h - r);
    n = Wrap16(Mod(n, 360));
    if (n < 0) n += 360;
    e.Work[Heading] = n;
    return frame;
}

namespace {

void Start(int16_t x, int16_t y, int16_t* wk) {
    wk[Heading] = AngleToPlayer(x, y);
    wk[Age] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 6, .W = 32, .H = 32, .Life = 1, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(6)};

} // namespace kv::kind06
