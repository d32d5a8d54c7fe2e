// SPDX-License-Identifier: GPL-3.0-or-later
// The pace practice and replays can run at: slow motion (1/2, 1/4) and fast
// forward (2x, 4x, as fast as the machine goes). Only the frame loop's wait
// changes; every frame is the same frame.
#pragma once
#include <cstdint>

#include <QString>

namespace kv {

enum class Pace : int { Quarter, Half, Normal, Double, Quadruple, Unlimited };

// The frame's period in milliseconds (0: no wait).
uint32_t PeriodOf(Pace p);
// The slow-motion key: normal, 1/2, 1/4, normal again (from fast forward: 1/2).
Pace NextSlower(Pace p);
// The fast-forward key: normal, 2x, 4x, as fast as possible, normal again (from slow motion: 2x).
Pace NextFaster(Pace p);
// "x1/4", "x1/2", "x1", "x2", "x4", "MAX": what the score line says.
QString PaceName(Pace p);

} // namespace kv
