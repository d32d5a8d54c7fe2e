// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
namespace kv {
struct Enemy;
struct Entama;
struct Mytama;

// A box of whole playfield pixels, its edges included.
struct HitBox {
    int32_t left, top, right, bottom;
    bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool Overlaps(const HitBox& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
};

// The boxes the hit tests below use, for whoever wants to see them (the
// practice overlay):
// an enemy can be shot while it has a width and a life left;
bool Shootable(const Enemy& e);
// a shot hits it when the shot's centre point lies in this box;
HitBox EnemyHitBox(const Enemy& e);
int32_t ShotCentreX(const Mytama& m);
int32_t ShotCentreY(const Mytama& m);
// a bullet (Frame >= 0) hits the ship when its box overlaps the ship's core.
HitBox BulletHitBox(const Entama& t);
HitBox ShipCoreBox();

// Shots against enemies, kills and their points, bullets against the ship.
void CheckHits();
// Base points of a kill of size s: (s³ \ 10000) x 10, s³ exact.
int32_t KillPoints(int32_t s);
// 5..1 by the vertical distance between enemy slot j's centre row and the ship's.
int16_t ProximityMultiplier(int16_t j);
} // namespace kv
