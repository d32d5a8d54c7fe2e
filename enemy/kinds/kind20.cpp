// Kind 20: fan sweeper; three three-way fans every 40 frames, each turned
// 15 degrees further, so the bullets sweep across the player.
// Work(0) frame 0..7, Work(1) frame step (-1/+1), Work(2) attack clock.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"

namespace kv {

int16_t Kind20() {
    Enemy& e = world.CurEnemy;
    e.Work[0] = And(e.Work[0] + e.Work[1], 7);
    const int16_t frame = static_cast<int16_t>(e.Work[0] * 56);
    e.Y += 3;
    const int16_t c = static_cast<int16_t>(Mod(e.Work[2] + 1, 40));
    e.Work[2] = c;
    if (c == 0 || c == 3 || c == 6) {
        const int16_t mx = static_cast<int16_t>(e.X + 28), my = static_cast<int16_t>(e.Y + 52);
        const int16_t a = AngleToPlayer(mx, my);
        FireRing(mx, my, static_cast<int16_t>(a - 5 * c), 11.5f, 3, 15, 0);
    }
    return frame;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[0] = RndInt(8);
    wk[1] = RndSign();
    wk[2] = RndInt(10) + 5;
}

} // namespace
constexpr KindDef kKind20{.Kind = 20, .W = 56, .H = 66, .Life = 12, .FrameW = 56, .FrameH = 66,
                       .Start = Start, .Run = Kind20, .Sheet = &chrEnemy[20]};

} // namespace kv
