// Small words the ordinary kinds share, so each behaviour reads like its rule.
#pragma once
#include <cstdint>

#include "core/arith.h"
#include "core/rnd.h"
#include "core/world.h"
#include "enemy/bullets.h"

namespace kv {

// One random whole number 0..n-1 (a single draw).
inline int16_t RndInt(int16_t n) {
    const double r = Rnd();
    return static_cast<int16_t>(Int(r * n));
}

// Spin step of a frame index 0..7: D = +1 turns it back by one, D = -1 forward.
inline void SpinStep(int16_t& frame, int16_t dir) {
    frame = And(frame + And(dir, 2) - 1, 7);
}

// Countdown timer: lowers it by one and says whether it ran below 0; the
// caller then reloads it, so a value n fires after n + 1 frames.
inline bool CountdownDue(int16_t& timer) {
    timer = static_cast<int16_t>(timer - 1);
    return timer < 0;
}

// Aim from a point and fire one bullet from that same point.
inline void FireAtPlayer(int16_t x, int16_t y, float speed, int16_t sheet) {
    const int16_t a = AngleToPlayer(x, y);
    FireEntama(x, y, a, speed, sheet);
}

} // namespace kv
