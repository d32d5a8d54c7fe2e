// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fixed 256-colour palette: index 0 black, index 255 white.
#pragma once
#include <cstdint>

namespace kv {
// Each entry is 0x00RRGGBB (display order, not the game's &H00BBGGRR).
extern const uint32_t kPalette[256];
} // namespace kv
