// Kind 2: spinning descender with aimed shots.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

// Drops an enemy 6 pixels a frame while its sprite spins and a random timer fires aimed shots.
// Start seeds the Work words that Kind2 then steps.
enum Word02 : int { Frame = 0, ShotTimer = 1, SpinDir = 2 };

int16_t Kind2() {
    Enemy& e = world.CurEnemy;
    e.Y += 6;
    if (CountdownDue(e.Work[ShotTimer])) {
        // Reloads with 14 to 25, so shots come 15 to 26 frames apart.
        e.Work[ShotTimer] = Wrap16(RndInt(12) + 14);
        FireAtPlayer(e.X + 15, e.Y + 20, 12.5f, 3);
    }
    SpinStep(e.Work[Frame], e.Work[SpinDir]);
    return Wrap16(e.Work[Frame] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Frame] = RndInt(8);
    wk[ShotTimer] = RndInt(10) + 5;
    wk[SpinDir] = RndSign();
}

} // namespace
constexpr KindDef kKind2{.Kind = 2, .W = 32, .H = 48, .Life = 2, .FrameW = 32, .FrameH = 48,
                       .Start = Start, .Run = Kind2, .Sheet = &chrEnemy[2]};

} // namespace kv
