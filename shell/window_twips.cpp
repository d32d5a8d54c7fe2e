// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_twips.h"

#include "base/arith.h"

namespace kv {

ScreenPoint TwipsToPixels(TwipsPoint twips) {
    // Divided as double so CInt has a fraction to round; integer division would cut it off.
    return {CInt(twips.left / double(kTwipsPerPixel)), CInt(twips.top / double(kTwipsPerPixel))};
}

TwipsPoint PlaceInTwips(ScreenPoint now, TwipsPoint read) {
    // Left 100 gives pixel 7; unmoved on both axes, it returns as 100, not 105.
    if (now == TwipsToPixels(read)) return read;
    return {now.x * kTwipsPerPixel, now.y * kTwipsPerPixel};
}

} // namespace kv
