// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the worst case the game draws, beside the floor no frame can
// beat (one clear plus the palette conversion a present does).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "media/render/surface.h"

using namespace kv;

namespace {

// A two-row sheet of n frames of w x h: a blob in each frame, black around
// it in the image row, white around it in the mask row.
Picture MakeSheet(int n, int w, int h) {
    Picture p;
    p.Resize(n * w, 2 * h);
    for (int f = 0; f < n; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int dx = 2 * x - w, dy = 2 * y - h;
                bool opaque = dx * dx * h * h + dy * dy * w * w < w * w * h * h;
                p.Row(y)[f * w + x] = opaque ? static_cast<uint8_t>(1 + (x * 3 + y * 5 + f) % 254) : 0;
                p.Row(h + y)[f * w + x] = opaque ? 0 : 255;
            }
    return p;
}

struct Scene {
    Picture enemies = MakeSheet(8, 56, 70);
    Picture bullets = MakeSheet(4, 16, 16);
    Picture bombs = MakeSheet(8, 48, 48);
    std::vector<uint32_t> rgb = std::vector<uint32_t>(333 * 461);
    Scene() { InitSurfaces(); }
};

void Masked(const Picture& sheet, int f, int w, int h, int x, int y) {
    BitBlt(Ksmap, x, y, w, h, sheet, f * w, h, SRCAND);
    BitBlt(Ksmap, x, y, w, h, sheet, f * w, 0, SRCPAINT);
}

void WorstFrame(Scene& s, int t) {
    BitBlt(Ksmap, 0, 0, 333, 461, Ksmap, 0, 0, BLACKNESS);
    for (int i = 0; i < 32; ++i)   // enemies, a few partly off the edges
        Masked(s.enemies, (i + t) & 7, 56, 70, (i * 47 + t) % 360 - 28, (i * 29) % 480 - 35);
    for (int i = 0; i < 80; ++i)
        Masked(s.bullets, i & 3, 16, 16, (i * 53 + t * 3) % 345 - 8, (i * 37 + t * 5) % 470 - 8);
    for (int i = 0; i < 32; ++i)
        Masked(s.bombs, (i + t) & 7, 48, 48, (i * 71) % 333 - 24, (i * 43 + t) % 461 - 24);
    for (int i = 0; i < 2; ++i) {   // big explosions: every pixel a 3 x 3 block
        int k = (t + i) & 7, x = 40 + 120 * i, y = 100 + 90 * i;
        PaintPicture(Ksmap, s.bombs, x, y, 144, 144, k * 48, 48, 48, 48, SRCAND);
        PaintPicture(Ksmap, s.bombs, x, y, 144, 144, k * 48, 0, 48, 48, SRCPAINT);
    }
    for (int i = 0; i < 48; ++i) PSet(Ksmap, (i * 97 + t) % 333, (i * 61) % 461, 0x00FFFFFF);
    for (int l = 0; l < 8; ++l) {   // lasers: a dot, then five segments widening 3..11
        int x = 20 + l * 40, y = 40 + l * 30;
        Ksmap.DrawWidth = 1;
        Line(Ksmap, x, y, x, y);
        for (int j = 1; j <= 5; ++j) {
            Ksmap.DrawWidth = static_cast<int16_t>(2 * j + 1);
            LineTo(Ksmap, x + j * 6 + (t & 3), y + j * 14);
        }
    }
    Ksmap.DrawWidth = 1;
    PaletteToRgb32(Ksmap, s.rgb.data());
}

void BM_WorstFrame(benchmark::State& state) {
    Scene s;
    int t = 0;
    for (auto _ : state) {
        WorstFrame(s, t++);
        benchmark::DoNotOptimize(s.rgb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorstFrame)->Unit(benchmark::kMicrosecond);

void BM_ClearAndPresentFloor(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        std::memset(Ksmap.px.data(), 0, Ksmap.px.size());
        PaletteToRgb32(Ksmap, s.rgb.data());
        benchmark::DoNotOptimize(s.rgb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearAndPresentFloor)->Unit(benchmark::kMicrosecond);

} // namespace
