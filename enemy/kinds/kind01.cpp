// Kind 1: dives, brakes and climbs away, firing twice while it brakes.
// Work(0) sideways speed, Work(1) vertical speed in units of 3 pixels, Work(2) dive frames left.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind1() {
    Enemy& e = world.CurEnemy;
    e.X += e.Work[0];
    if (e.Work[2] > 0) {
        e.Work[2] -= 1;
        e.Y += e.Work[1] * 3;
    } else {
        const int16_t v = e.Work[1];
        if (v < -3) {
            e.Y += v * 3;  // full climbing speed: the speed word stays at -4
        } else {
            e.Y += (v - 1) * 3;
            e.Work[1] = static_cast<int16_t>(v - 1);
            if (v == 0 || v == -2) FireAtPlayer(e.X + 15, e.Y + 15, 10, 0);
        }
    }
    return static_cast<int16_t>(128 - e.Work[1] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = RndInt(9) - 4;
    wk[1] = 4;
    wk[2] = RndInt(10) + 18;
}

} // namespace
constexpr KindDef kKind1{.Kind = 1, .W = 32, .H = 32, .Life = 2, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Kind1, .Sheet = &chrEnemy[1]};

} // namespace kv
