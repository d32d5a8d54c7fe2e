// Kind 8: drops in, fires three scattered shots, accelerates away upward.
// Work(0) phase counter, Work(1)/Work(2) leaving speed along x/y, Work(3) spin direction, Work(4) frame.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind8() {
    Enemy& e = world.CurEnemy;
    const int16_t c = static_cast<int16_t>(e.Work[0] + 1);
    e.Work[0] = c;
    if (c < 20) {
        e.Y += 8;
    } else if (c <= 26) {
        e.Y += 26 - c;  // braking: 6 down to 0
    } else if (c <= 34) {
        if (Mod(c, 3) == 0) {  // c = 27, 30, 33
            const int16_t mx = static_cast<int16_t>(e.X + 15), my = static_cast<int16_t>(e.Y + 15);
            const int16_t a = AngleToPlayer(mx, my);
            FireAimed(mx, my, a, 12, 20, 0);
        }
    } else if (c <= 43) {
        const int16_t d = static_cast<int16_t>(c - 34);  // ramp 1..9 tenths of the leaving speed
        e.X = CInt16(e.X + d * e.Work[1] * 0.1);
        e.Y = CInt16(e.Y + d * e.Work[2] * 0.1);
    } else {
        e.X += e.Work[1];
        e.Y += e.Work[2];
    }
    e.Work[4] = And(e.Work[4] + e.Work[3], 7);
    return static_cast<int16_t>(e.Work[4] * 32);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = -RndInt(6) - 6;
    wk[1] = RndInt(17) - 8;
    wk[2] = -RndInt(4) - 6;
    wk[3] = RndSign();
    wk[4] = RndInt(8);
}

} // namespace
constexpr KindDef kKind8{.Kind = 8, .W = 32, .H = 32, .Life = 3, .FrameW = 32, .FrameH = 32,
                       .Start = Start, .Run = Kind8, .Sheet = &chrEnemy[8]};

} // namespace kv
