// SPDX-License-Identifier: GPL-3.0-or-later
// What practice shows over the playfield: the hit boxes as the collision
// code tests them, and the input the ship read. Drawn onto a copy of the
// frame the game has drawn, never onto the playfield itself, so the game's
// picture under them (and everything the game does) stays as it is.
#pragma once
#include "media/render/surface.h"

namespace kv {

struct OverlayChoice {
    bool hitBoxes = false;   // the enemies', the bullets', the ship's core and the shots' centres
    bool input = false;      // the stick and the two buttons, in the bottom-right corner
    bool Any() const { return hitBoxes || input; }
};

// Where the input display lies on the playfield (its edges included).
inline constexpr int kInputLeft = 280, kInputTop = 432, kInputRight = 331, kInputBottom = 455;

// Copies the playfield as the frame left it into onto (sized to it once;
// no allocation after that), then draws the chosen overlays there.
void DrawOverlays(Surface& onto, const Surface& playfield, const OverlayChoice& choice);

} // namespace kv
