// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/overlay.h"

#include "base/program_state.h"
#include "base/world.h"
#include "play/player/collide.h"

namespace kv {
namespace {

// &H00BBGGRR
constexpr int64_t kEnemyBox = 0x0000FF00;    // green
constexpr int64_t kBulletBox = 0x000000FF;   // red
constexpr int64_t kShipCore = 0x00FFFF00;    // cyan
constexpr int64_t kShotCentre = 0x00FFFFFF;  // white
constexpr int64_t kInputFrame = 0x00808080;  // grey
constexpr int64_t kInputLit = 0x0000FFFF;    // yellow

void Box(Surface& s, const HitBox& b, int64_t colour) { LineBox(s, b.left, b.top, b.right, b.bottom, colour); }

void DrawHitBoxes(Surface& s) {
    const World& w = world;
    for (const Enemy& e : w.Enemies)
        if (Shootable(e)) Box(s, EnemyHitBox(e), kEnemyBox);
    for (const Entama& t : w.Entamas)
        if (t.Frame >= 0) Box(s, BulletHitBox(t), kBulletBox);
    for (const Mytama& m : w.Mytamas)
        if (m.Y >= -15) PSet(s, ShotCentreX(m), ShotCentreY(m), kShotCentre);
    const HitBox core = ShipCoreBox();
    LineBoxFilled(s, core.left, core.top, core.right, core.bottom, kShipCore);
}

// One cell of the display: its frame, filled when lit.
void Cell(Surface& s, int x, int y, int size, bool lit) {
    if (lit) LineBoxFilled(s, x, y, x + size - 1, y + size - 1, kInputLit);
    LineBox(s, x, y, x + size - 1, y + size - 1, kInputFrame);
}

void DrawInput(Surface& s) {
    const ProgramState::ShipInput& in = programState.shipInput;
    // The stick: a 3 x 3 grid, the cell it points to lit (the middle at rest).
    constexpr int kCell = 8;
    for (int row = -1; row <= 1; ++row)
        for (int col = -1; col <= 1; ++col)
            Cell(s, kInputLeft + (col + 1) * kCell, kInputTop + (row + 1) * kCell, kCell, in.dx == col && in.dy == row);
    // The two buttons, the wide fan's first.
    Cell(s, kInputLeft + 28, kInputBottom - 10, 11, in.b1 != 0);
    Cell(s, kInputRight - 10, kInputBottom - 10, 11, in.b2 != 0);
}

} // namespace

void DrawOverlays(Surface& onto, const Surface& playfield, const OverlayChoice& choice) {
    if (onto.w != playfield.w || onto.h != playfield.h) onto.Resize(playfield.w, playfield.h);
    onto.px = playfield.px;   // the same size: no allocation
    onto.ResetProperties();
    if (world.GameMode == Title) return;   // no ship, no game
    if (choice.hitBoxes) DrawHitBoxes(onto);
    if (choice.input) DrawInput(onto);
}

} // namespace kv
