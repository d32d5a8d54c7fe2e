// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/floor/changing_picture.h"

#include <algorithm>
#include <cstring>

#include "base/playfield.h"

namespace floor_bench {
namespace {
constexpr int kWidth = kv::kFieldW, kHeight = kv::kFieldH;
// Blocks of 16 x 4 pixels in 8 colours of the palette's upper part, each
// one colour on at every frame: no row is ever the same twice running.
constexpr int kBlockW = 16, kBlockH = 4, kColours = 8, kFirstColour = 200;
} // namespace

ChangingPicture::ChangingPicture() { pic_.Resize(kWidth, kHeight); }

void ChangingPicture::Step() {
    ++frame_;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = pic_.Row(y);
        for (int x = 0; x < kWidth; x += kBlockW) {
            const int colour = kFirstColour + (x / kBlockW + y / kBlockH + frame_) % kColours;
            std::memset(row + x, colour, static_cast<size_t>(std::min(kBlockW, kWidth - x)));
        }
    }
}

} // namespace floor_bench
