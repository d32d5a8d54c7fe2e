// SPDX-License-Identifier: GPL-3.0-or-later
// The ship takes a hit: the one sequence every hit on the ship runs.
#pragma once
#include <cstdint>

namespace kv {

// What differs between the hits: a bullet's hit starts the hit timer at 16
// (beams and lasers at 17, lowered to 16 by the ship in the same frame);
// bullets and lasers flash the field white; a bullet's hit is reported to
// the trace before its sound, every other one after it.
struct ShipHit {
    int16_t damage;
    int16_t hitTimer = 17;
    bool flash = false;
    bool reportBeforeSound = false;
};

// Lowers the shield, redraws its meter, starts the hit timer, sounds the hit
// (if sound is on) and reports it to the trace; flashes the field when asked.
void DamageShip(const ShipHit& hit);
// The meter window: the shield as a bar that empties from its left end.
void DrawShieldMeter();

} // namespace kv
