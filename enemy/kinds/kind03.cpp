// Kind 3: heavy descender with a five-way fan.
// Work(0) frame 0..7, Work(1) shot timer, Work(2) sideways speed, Work(3) spin direction.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind3() {
    Enemy& e = world.CurEnemy;
    e.Y += 4;
    e.X += e.Work[2];
    if (CountdownDue(e.Work[1])) {
        e.Work[1] = static_cast<int16_t>(RndInt(10) + 40);
        const int16_t mx = static_cast<int16_t>(e.X + 27), my = static_cast<int16_t>(e.Y + 32);
        const int16_t a = AngleToPlayer(mx, my);
        FireRing(mx, my, static_cast<int16_t>(a - 30), 11, 5, 15, 1);  // a-30 .. a+30, the middle one on the player
    }
    SpinStep(e.Work[0], e.Work[3]);
    return static_cast<int16_t>(e.Work[0] * 56);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = RndInt(8);
    wk[1] = RndInt(10) + 5;
    wk[2] = RndInt(5) - 2;
    wk[3] = RndSign();
}

} // namespace
constexpr KindDef kKind3{.Kind = 3, .W = 56, .H = 70, .Life = 8, .FrameW = 56, .FrameH = 70,
                       .Start = Start, .Run = Kind3, .Sheet = &chrEnemy[3]};

} // namespace kv
