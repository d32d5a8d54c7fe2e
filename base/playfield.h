// SPDX-License-Identifier: GPL-3.0-or-later
// The playfield's size. (The window caption is Text::Title in base/game_texts.h.)
#pragma once
#include <cstdint>

namespace kv {

constexpr int16_t kFieldW = 333, kFieldH = 461;

} // namespace kv
