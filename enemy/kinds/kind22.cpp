// Kind 22: diving banker. Drops, fires one wide three-way shot, then banks
// away ever faster sideways; the frame follows the sideways speed.
// Work(0) frames of descent left, Work(1) bank direction, Work(2) sideways speed.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind22() {
    Enemy& e = world.CurEnemy;
    if (e.Work[0] > 0) {
        e.Work[0] = static_cast<int16_t>(e.Work[0] - 1);
        e.Y += 8;
        if (e.Work[0] == 0) {
            const int16_t mx = static_cast<int16_t>(e.X + 20), my = static_cast<int16_t>(e.Y + 20);
            const int16_t a = AngleToPlayer(mx, my);
            FireRing(mx, my, static_cast<int16_t>(a - 40), 12, 3, 40, 3);
        }
        return 120;   // the level frame, index 3
    }
    int16_t d = e.Work[2];
    if (Abs(d) < 6) d = static_cast<int16_t>(d + e.Work[1]);
    e.Work[2] = d;
    e.X += d;
    e.Y += 9;
    // Truncating toward zero: -1, 0 and 1 all show the level frame.
    return static_cast<int16_t>(IDiv(d, 2) * 40 + 120);
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = RndInt(8) + 20;
    wk[1] = RndSign();
    wk[2] = 0;
}

} // namespace
constexpr KindDef kKind22{.Kind = 22, .W = 40, .H = 39, .Life = 6, .FrameW = 40, .FrameH = 39,
                       .Start = Start, .Run = Kind22, .Sheet = &chrEnemy[22]};

} // namespace kv
