// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy table: 32 slots run once per frame by kind.
#pragma once
#include <cstdint>
#include <type_traits>

#include "base/world.h"
#include "play/enemy/catalogue.h"

namespace kv {
// The table's slots, all enemies, bosses and boss parts alive at once.
inline constexpr int kEnemySlots = static_cast<int>(std::extent_v<decltype(World::Enemies)>);

// The behaviour of a kind (0..29, 128..133); nullptr for any other kind.
Behaviour BehaviourOf(int kind);
// Puts another behaviour in a kind's place (tests drive the table with a
// known one); nullptr gives the kind its own behaviour back.
void OverrideBehaviour(int kind, Behaviour b);
void GiveEveryKindItsOwnBehaviour();
void UpdateEnemies();
} // namespace kv
