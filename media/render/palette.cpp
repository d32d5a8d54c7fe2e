// SPDX-License-Identifier: GPL-3.0-or-later
// The game's 256-colour palette, laid out for the built-in art and the effects.
//
// 0 is black and 255 white, so the sprite masks (AND with white keeps, with
// black clears) work on indices. Between them lie ramps, each running from a
// near-black shade through the full colour to a pale tint, so that the art
// generator finds a near neighbour for every shade it paints:
//   neutral greys (also the scan lines of the fourth boss, RGB(3b, 3b, 3b)),
//   pure yellows RGB(k, k, 0) (sparks, lasers, discs, the final blast's glow),
//   pure reds RGB(r, 0, 0) (the burst of lines when the ship is hit),
//   cool metal greys, warm bronze, blues, cyans, night-sky indigo, reds,
//   oranges, golds, greens, olives, violets, magentas and sand.
#include "media/render/palette.h"

#include <initializer_list>

namespace kv {
namespace {

struct Rgb { int r, g, b; };

struct Ramps {
    uint32_t v[256];
    int n = 1;

    constexpr void Put(int r, int g, int b) {
        v[n++] = static_cast<uint32_t>(r << 16 | g << 8 | b);
    }
    // count entries spread evenly along the polyline through the keys.
    template <int K>
    constexpr void Ramp(int count, const Rgb (&k)[K]) {
        for (int i = 0; i < count; ++i) {
            // position in [0, K - 1], in 1/1000 steps to stay in integers
            int t = (count == 1) ? 0 : i * (K - 1) * 1000 / (count - 1);
            int seg = t / 1000;
            if (seg >= K - 1) seg = K - 2;
            int f = t - seg * 1000;
            const Rgb& a = k[seg];
            const Rgb& b = k[seg + 1];
            Put(a.r + (b.r - a.r) * f / 1000, a.g + (b.g - a.g) * f / 1000,
                a.b + (b.b - a.b) * f / 1000);
        }
    }

    constexpr Ramps() : v{} {
        v[0] = 0x000000;
        // neutral greys 8..248 in steps of 8 (0x808080 and 0xC0C0C0 exactly)
        for (int k = 1; k <= 31; ++k) Put(8 * k, 8 * k, 8 * k);
        // pure yellows, 22 steps up to full yellow
        for (int i = 1; i <= 22; ++i) Put(255 * i / 22, 255 * i / 22, 0);
        // pure reds
        for (int r : {40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255}) Put(r, 0, 0);
        Ramp(16, {Rgb{14, 16, 24}, Rgb{60, 66, 84}, Rgb{120, 128, 150}, Rgb{186, 194, 214}, Rgb{232, 238, 252}});
        Ramp(12, {Rgb{22, 14, 8}, Rgb{78, 52, 28}, Rgb{150, 106, 60}, Rgb{206, 170, 118}, Rgb{244, 226, 190}});
        Ramp(26, {Rgb{4, 8, 36}, Rgb{12, 28, 96}, Rgb{24, 64, 170}, Rgb{44, 112, 232}, Rgb{110, 170, 255},
                  Rgb{180, 214, 255}, Rgb{228, 240, 255}});
        Ramp(12, {Rgb{0, 22, 28}, Rgb{0, 80, 96}, Rgb{10, 150, 170}, Rgb{60, 220, 230}, Rgb{200, 255, 255}});
        Ramp(8, {Rgb{6, 6, 20}, Rgb{18, 14, 48}, Rgb{36, 30, 84}, Rgb{64, 56, 120}});
        Ramp(12, {Rgb{40, 4, 8}, Rgb{110, 10, 20}, Rgb{190, 30, 36}, Rgb{240, 80, 70}, Rgb{255, 170, 160}});
        Ramp(19, {Rgb{46, 16, 2}, Rgb{120, 42, 4}, Rgb{200, 84, 8}, Rgb{248, 130, 20}, Rgb{255, 176, 70},
                  Rgb{255, 214, 150}, Rgb{255, 240, 214}});
        Ramp(12, {Rgb{48, 34, 0}, Rgb{120, 90, 6}, Rgb{196, 152, 16}, Rgb{248, 206, 40}, Rgb{255, 236, 130},
                  Rgb{255, 250, 206}});
        Ramp(22, {Rgb{4, 22, 8}, Rgb{12, 60, 20}, Rgb{28, 110, 36}, Rgb{60, 170, 52}, Rgb{120, 214, 84},
                  Rgb{184, 242, 150}, Rgb{226, 255, 210}});
        Ramp(10, {Rgb{24, 24, 8}, Rgb{70, 70, 28}, Rgb{126, 124, 56}, Rgb{180, 178, 104}, Rgb{228, 226, 176}});
        Ramp(20, {Rgb{16, 6, 30}, Rgb{48, 18, 86}, Rgb{88, 36, 150}, Rgb{136, 72, 210}, Rgb{176, 124, 246},
                  Rgb{212, 178, 255}, Rgb{240, 226, 255}});
        Ramp(14, {Rgb{36, 4, 24}, Rgb{100, 12, 66}, Rgb{170, 24, 116}, Rgb{236, 64, 170}, Rgb{255, 140, 210},
                  Rgb{255, 206, 236}});
        Ramp(6, {Rgb{60, 40, 28}, Rgb{130, 92, 62}, Rgb{190, 150, 108}, Rgb{232, 204, 164}});
        v[255] = 0xFFFFFF;
    }
};

constexpr Ramps kRamps;
static_assert(kRamps.n == 255, "the ramps must fill indices 1 to 254 exactly");

} // namespace

const uint32_t kPalette[256] = {
#define P(n) kRamps.v[n]
#define P8(n) P(n), P(n + 1), P(n + 2), P(n + 3), P(n + 4), P(n + 5), P(n + 6), P(n + 7)
#define P64(n) P8(n), P8(n + 8), P8(n + 16), P8(n + 24), P8(n + 32), P8(n + 40), P8(n + 48), P8(n + 56)
    P64(0), P64(64), P64(128), P64(192)
#undef P64
#undef P8
#undef P
};

} // namespace kv
