// Placeholder palette until the art generator's designed palette lands:
// black, a 6x6x6 colour cube, a grey ramp and white.
#include "render/palette.h"

namespace kv {
namespace {
struct Table {
    uint32_t v[256];
    constexpr Table() : v{} {
        v[0] = 0x000000;
        int i = 1;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) {
                    if (i >= 255) break;
                    v[i++] = static_cast<uint32_t>((r * 51) << 16 | (g * 51) << 8 | (b * 51));
                }
        for (int k = 1; i < 255; ++i, ++k) v[i] = static_cast<uint32_t>((k * 6) * 0x010101);
        v[255] = 0xFFFFFF;
    }
};
constexpr Table kTable;
} // namespace
const uint32_t kPalette[256] = {
#define P(n) kTable.v[n]
#define P8(n) P(n), P(n + 1), P(n + 2), P(n + 3), P(n + 4), P(n + 5), P(n + 6), P(n + 7)
#define P64(n) P8(n), P8(n + 8), P8(n + 16), P8(n + 24), P8(n + 32), P8(n + 40), P8(n + 48), P8(n + 56)
    P64(0), P64(64), P64(128), P64(192)
#undef P64
#undef P8
#undef P
};
} // namespace kv
