// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 24: unfolding gunship. It opens sideways from its centre line over 16
// frames, unhittable until whole, then sinks swaying, fires two fans and a
// twin aimed shot, and finally dives away.
#include "play/enemy/kinds/kind24.h"

#include <cmath>

#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/kinds/kind_common.h"

namespace kv::kind24 {

int16_t Run(Enemy& e) {
    const int16_t b = e.Work[HalfWidth];
    if (b <= 56) {
        // Stretched image row only, OR-ed without a mask.
        PaintPicture(Ksmap, Pic(EnemySheet(24)), e.X + 56 - b, e.Y, 2 * b, 93, 0, 0, 112, 93, SRCPAINT);
        e.Work[HalfWidth] = Wrap16(IDiv(b * 6, 5));
        if (e.Work[HalfWidth] > 56) e.W = 112;   // hittable from the last unfolding frame on
        return -1;
    }
    const int16_t e1 = Wrap16(e.Work[Clock] + 1);
    e.Work[Clock] = e1;
    if (e1 >= 80) {
        e.Y = Wrap16(e.Y + e1 - 78);   // the dive: 2, 3, 4, ... a frame
        return 0;
    }
    e.Y += 2;
    e.X = CInt16(e.X + std::sin(e.Work[SwayPhase] * kDeg) * 2);
    e.Work[SwayPhase] = Wrap16(Mod(e.Work[SwayPhase] + 15, 360));
    if (e1 == 48) {
        for (int16_t gx : {Wrap16(e.X + 20), Wrap16(e.X + 92)}) {
            // Aimed from a little below the muzzle, fired from the muzzle.
            const int16_t a = AngleToPlayer(gx, Wrap16(e.Y + 86));
            FireEntama(gx, Wrap16(e.Y + 80), a, 11, 1);
        }
    }
    if (e1 == 24 || e1 == 72) {
        const int16_t mx = Wrap16(e.X + 56), my = Wrap16(e.Y + 30);
        const int16_t a = AngleToPlayer(mx, my);
        FireRing(mx, my, Wrap16(a - 40), 12, 6, 16, 3);
    }
    return 0;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[HalfWidth] = 5;
    wk[Clock] = RndInt(10);
    wk[SwayPhase] = RndInt(360);
}

} // namespace
constexpr KindDef kRow{.Kind = 24, .W = 0, .H = 93, .Life = 24, .FrameW = 112, .FrameH = 93,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(24)};

} // namespace kv::kind24
