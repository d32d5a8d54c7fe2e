// Kind 18: spinning flyer crossing the field in a straight line away from the
// edge it came in by, with aimed rings of eight.
// Work(0) frame 0..7, Work(1) frame step, Work(2)/Work(3) velocity (0, 0 until
// its first frame), Work(4) shot timer.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind18() {
    Enemy& e = world.CurEnemy;
    e.Work[0] = And(e.Work[0] + e.Work[1], 7);
    const int16_t frame = static_cast<int16_t>(e.Work[0] * 64);
    int16_t d = e.Work[2], v = e.Work[3];
    if (d == 0 && v == 0) {
        // First frame: away from the entry edge; from inside the field or
        // below it, upwards.
        if (e.X < 0) {
            d = static_cast<int16_t>(RndInt(3) + 3);
            v = static_cast<int16_t>(RndInt(5) - 2);
        } else if (e.X >= 333) {
            d = static_cast<int16_t>(-RndInt(3) - 3);
            v = static_cast<int16_t>(RndInt(5) - 2);
        } else if (e.Y < 0) {
            d = static_cast<int16_t>(RndInt(5) - 2);
            v = static_cast<int16_t>(RndInt(4) + 4);
        } else {
            d = static_cast<int16_t>(RndInt(5) - 2);
            v = static_cast<int16_t>(-RndInt(4) - 4);
        }
    }
    e.X = Wrap16(e.X + d);
    e.Y = Wrap16(e.Y + v);
    e.Work[2] = d;
    e.Work[3] = v;
    int16_t t = static_cast<int16_t>(e.Work[4] - 1);
    if (t == 0) {
        t = static_cast<int16_t>(RndInt(15) + 30);
        const int16_t cx = static_cast<int16_t>(e.X + 32), cy = static_cast<int16_t>(e.Y + 32);
        const int16_t a = AngleToPlayer(cx, cy);
        FireRing(cx, cy, a, 12, 8, 45, 3);   // one of the eight on the ship
    }
    e.Work[4] = t;
    return frame;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = RndInt(8);
    wk[1] = RndSign();
    wk[2] = 0;
    wk[3] = 0;
    wk[4] = RndInt(10) + 15;
}

} // namespace
constexpr KindDef kKind18{.Kind = 18, .W = 64, .H = 64, .Life = 12, .FrameW = 64, .FrameH = 64,
                       .Start = Start, .Run = Kind18, .Sheet = &chrEnemy[18]};

} // namespace kv
