// Kind 0: weaving descender.
// Work(0) spin and weave step (-1/+1), Work(1) frame 0..7, Work(2) weave phase in degrees.
#include <cmath>

#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind0() {
    Enemy& e = world.CurEnemy;
    e.Y += 5;
    e.Work[1] = And(e.Work[0] + e.Work[1], 7);
    e.X = CInt16(e.X + std::sin(e.Work[2] * kDeg) * 5);  // the phase before this frame's step
    int16_t p = static_cast<int16_t>(e.Work[2] + e.Work[0] * 15);
    // A phase of exactly 360 is kept for one step; it swings by 0 just like 0 would.
    if (p < 0) p += 360;
    else if (p > 360) p -= 360;
    e.Work[2] = p;
    const double r = Rnd();
    if (r < 0.01) FireAtPlayer(e.X + 15, e.Y + 15, 10, 0);
    return static_cast<int16_t>(e.Work[1] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = RndSign();
    wk[1] = RndInt(8);
    wk[2] = 0;
}

} // namespace
constexpr KindDef kKind0{.Kind = 0, .W = 32, .H = 32, .Life = 1, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Kind0, .Sheet = &chrEnemy[0]};

} // namespace kv
