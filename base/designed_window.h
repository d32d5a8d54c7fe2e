// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window stands as the game is designed, in twips (15 to a
// pixel at 96 dots per inch): the place a missing settings file starts from.
#pragma once
#include <cstdint>

namespace kv {

inline constexpr int32_t kDesignedWindowLeft = 1740, kDesignedWindowTop = 1800;

} // namespace kv
