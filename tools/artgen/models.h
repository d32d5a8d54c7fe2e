// SPDX-License-Identifier: GPL-3.0-or-later
// Models used by more than one picture.
#pragma once
#include "mesh.h"

namespace art {

// The player's fighter, nose up, about 30 x 28 pixels around (0, 0).
Mesh PlayerShip();
// Where its two engines end (model space), for the exhaust glow.
extern const V3 kShipEngines[2];
// The cool colours of the player's side.
inline const C kShipWhite = C{0.88, 0.92, 1.0};
inline const C kShipBlue = C{0.16, 0.42, 0.95};
inline const C kShipGlass = C{0.25, 0.85, 1.0};

// A starfield painted over black: n stars, sizes up to big.
void StarField(cairo_t* cr, double w, double h, int n, int seed, double big = 1.2);

} // namespace art
