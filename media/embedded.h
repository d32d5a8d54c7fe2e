// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and sounds built into the program by the generators under tools/.
#pragma once
#include <cstdint>

namespace kv {

struct EmbeddedPicture {
    const char* name;     // window name: "chrMychr", "chrEnemy12", "chrBoss3", "chrEntama0", "picTitle", ...
    int w, h;
    const uint8_t* px;    // w * h palette indices
};
struct EmbeddedSound {
    int id;               // 1000..1009
    const uint8_t* data;  // a whole RIFF WAVE image
    uint32_t size;
};

const EmbeddedPicture* FindEmbeddedPicture(const char* name);
const EmbeddedSound* FindEmbeddedSound(int id);

} // namespace kv
