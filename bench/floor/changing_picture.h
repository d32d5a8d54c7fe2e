// SPDX-License-Identifier: GPL-3.0-or-later
// The floor's playfield: a picture of the game's size and palette whose
// every row changes at every step, so that each frame is presented whole
// (the most the game's own frames ever ask of the present).
#pragma once
#include "media/render/surface.h"

namespace floor_bench {

class ChangingPicture {
public:
    ChangingPicture();
    const kv::Picture& Picture() const { return pic_; }
    // The next frame: diagonal bands of colour, each a colour further on.
    void Step();

private:
    kv::Picture pic_;
    int frame_ = 0;
};

} // namespace floor_bench
