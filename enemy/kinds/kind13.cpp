// Kind 13: turret riding on slot 0, turned to the ship, with aimed shots;
// it explodes when its carrier is gone.
// Work(0) shot timer, Work(1)/Work(2) the carrier's last position.
#include "enemy/kinds/kind_common.h"
#include "enemy/kinds/kinds.h"
#include "render/effects.h"

namespace kv {

int16_t Kind13() {
    Enemy& e = world.CurEnemy;
    if (!RideCarrier()) {
        // The table draws frame 0 once more in this frame.
        AddBomb(static_cast<int16_t>(e.X - 8), static_cast<int16_t>(e.Y - 8), 0);
        e.Life = 0;
        return 0;
    }
    const int16_t cx = static_cast<int16_t>(e.X + 15), cy = static_cast<int16_t>(e.Y + 15);
    const int16_t a = AngleToPlayer(cx, cy);
    int16_t k = static_cast<int16_t>(101 - a);
    if (k < 0) k = static_cast<int16_t>(k + 360);
    const int16_t f = static_cast<int16_t>(Int(k / 22.5));   // 0..15, frame 0 looking straight down
    DrawSelf(13, static_cast<int16_t>(f * 32), 32, 32);
    int16_t t = static_cast<int16_t>(e.Work[0] - 1);
    if (t < 0) {
        t = static_cast<int16_t>(RndInt(5) + 10);
        FireAtPlayer(cx, cy, 10.5f, 0);
    }
    e.Work[0] = t;
    return -1;
}

} // namespace kv
