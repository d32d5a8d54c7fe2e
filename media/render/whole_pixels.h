// SPDX-License-Identifier: GPL-3.0-or-later
// Whole pixels from a drawing coordinate.
#pragma once
#include <cmath>

namespace kv {

// The nearest whole pixel, halves to even, held within -limit .. limit (a NaN
// gives -limit), so that sums of a few of them cannot overflow an int.
inline int WholePixels(double v, int limit) {
    if (!(v > -limit)) return -limit;
    if (v > limit) return limit;
    return static_cast<int>(std::nearbyint(v));
}

} // namespace kv
