// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 2: spinning descender with aimed shots.
#include "play/enemy/kinds/kind02.h"

#include "play/enemy/kinds/kind_common.h"

namespace kv::kind02 {

int16_t Run(Enemy& e) {
    e.Y += 6;
    if (CountdownDue(e.Work[ShotTimer])) {
        // Reloads to 14..25; the first wait, set in Start, is a shorter 5..14, so the opening shot
        // comes sooner than the later ones.
        e.Work[ShotTimer] = Wrap16(RndInt(12) + 14);
        FireAtPlayer(e.X + 15, e.Y + 20, 12.5f, 3);
    }
    SpinStep(e.Work[Frame], e.Work[SpinDir]);
    // Pixel offset of the frame, its index times the 32-pixel frame width: frame 3 gives 96.
    return Wrap16(e.Work[Frame] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = RndInt(8);
    wk[ShotTimer] = RndInt(10) + 5;
    wk[SpinDir] = RndSign();
}

} // namespace
constexpr KindDef kRow{.Kind = 2, .W = 32, .H = 48, .Life = 2, .FrameW = 32, .FrameH = 48,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(2)};

} // namespace kv::kind02
