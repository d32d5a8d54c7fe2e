// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing targets, their start-up properties and the colour lookup.
#include "base/arith.h"
#include "media/render/surface.h"

#include <algorithm>
#include <cstring>

#include "base/playfield.h"
#include "media/render/palette.h"

namespace kv {

Surface Ksmap, MeterWindow, WindowLayer;

void Picture::Resize(int nw, int nh, uint8_t fill) {
    w = Wrap16(nw);
    h = Wrap16(nh);
    px.assign(static_cast<size_t>(nw) * nh, fill);
}

void Surface::ResetProperties(uint32_t back) {
    ForeColor = 0x0000FFFF;
    FillColor = 0x0000FFFF;
    BackColor = back;
    DrawWidth = 1;
    FillStyle = vbFSSolid;
    CurrentX = CurrentY = 0;
}

void InitSurfaces() {
    Ksmap.Resize(kFieldW, kFieldH);
    Ksmap.ResetProperties();
    MeterWindow.Resize(120, 12);
    MeterWindow.ResetProperties(0x00808080);
    MeterWindow.FillStyle = vbFSTransparent;
    Cls(MeterWindow);
    // The window draws white outlines with no fill (boss 129's rays and ring).
    WindowLayer.Resize(333, 482);
    WindowLayer.ResetProperties();
    WindowLayer.ForeColor = 0x00FFFFFF;
    WindowLayer.FillStyle = vbFSTransparent;
}

void Cls(Surface& s) {
    std::fill(s.px.begin(), s.px.end(), NearestIndex(s.BackColor));
    s.CurrentX = s.CurrentY = 0;
}

namespace {

uint8_t SearchNearest(uint32_t bgr) {
    int r = static_cast<int>(bgr & 0xFF), g = static_cast<int>((bgr >> 8) & 0xFF), b = static_cast<int>((bgr >> 16) & 0xFF);
    // Black and white are looked at first so that they win every tie:
    // the masks depend on them being exactly 0 and 255.
    auto dist = [&](int i) {
        uint32_t c = kPalette[i];
        int dr = static_cast<int>((c >> 16) & 0xFF) - r, dg = static_cast<int>((c >> 8) & 0xFF) - g,
            db = static_cast<int>(c & 0xFF) - b;
        return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    };
    int best = 0, bestD = dist(0);
    int d255 = dist(255);
    if (d255 < bestD) best = 255, bestD = d255;
    for (int i = 1; i < 255 && bestD > 0; ++i) {
        int d = dist(i);
        if (d < bestD) best = i, bestD = d;
    }
    return static_cast<uint8_t>(best);
}

// The palette never changes, so each colour is looked up once; a handful of
// colours are in use at any time, and a small direct-mapped cache holds them.
struct ColourCache {
    uint32_t key[256] = {};   // colour + 1; 0 = empty
    uint8_t index[256] = {};
};
ColourCache cache;

} // namespace

uint8_t NearestIndex(uint32_t bgr) {
    bgr &= 0x00FFFFFF;
    uint32_t slot = ((bgr * 2654435761u) >> 24) & 0xFF;
    if (cache.key[slot] != bgr + 1) {
        cache.index[slot] = SearchNearest(bgr);
        cache.key[slot] = bgr + 1;
    }
    return cache.index[slot];
}

void PaletteToRgb32(const Picture& p, uint32_t* out) {
    static uint32_t opaque[256];
    static bool ready = false;
    if (!ready) {
        for (int i = 0; i < 256; ++i) opaque[i] = kPalette[i] | 0xFF000000u;
        ready = true;
    }
    const uint8_t* src = p.px.data();
    size_t n = p.px.size();
    for (size_t i = 0; i < n; ++i) out[i] = opaque[src[i]];
}

} // namespace kv
