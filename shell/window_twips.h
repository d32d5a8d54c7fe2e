// SPDX-License-Identifier: GPL-3.0-or-later
// The settings line keeps the main window's place in twips, 15 to the pixel
// at 96 dots per inch; the window system counts pixels. The one place where
// the two meet.
#pragma once
#include <cstdint>

#include "base/seam/platform.h"

namespace kv {

inline constexpr int32_t kTwipsPerPixel = 15;

struct TwipsPoint {
    int32_t left = 0, top = 0;
};

// The nearest pixel (halves to the even one).
ScreenPoint TwipsToPixels(TwipsPoint twips);

// The place to write back for a window standing at `now`: the twips read
// while it stands where they put it, so a place that was no whole pixel is
// written as it was read; else `now` in twips.
TwipsPoint PlaceInTwips(ScreenPoint now, TwipsPoint read);

} // namespace kv
