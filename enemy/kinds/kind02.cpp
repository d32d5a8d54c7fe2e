// Kind 2: spinning descender with aimed shots.
// Work(0) frame 0..7, Work(1) shot timer, Work(2) spin direction.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind2() {
    Enemy& e = world.CurEnemy;
    e.Y += 6;
    if (CountdownDue(e.Work[1])) {
        e.Work[1] = static_cast<int16_t>(RndInt(12) + 14);
        FireAtPlayer(e.X + 15, e.Y + 20, 12.5f, 3);
    }
    SpinStep(e.Work[0], e.Work[2]);
    return static_cast<int16_t>(e.Work[0] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = RndInt(8);
    wk[1] = RndInt(10) + 5;
    wk[2] = RndSign();
}

} // namespace
constexpr KindDef kKind2{.Kind = 2, .W = 32, .H = 48, .Life = 2, .FrameW = 32, .FrameH = 48,
                       .Start = Start, .Run = Kind2, .Sheet = &chrEnemy[2]};

} // namespace kv
