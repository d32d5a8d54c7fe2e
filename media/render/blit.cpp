// SPDX-License-Identifier: GPL-3.0-or-later
// Block copies: BitBlt and PaintPicture, the hot path of every frame.
// Each raster operation runs over clipped row spans, a word at a time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "media/render/surface.h"
#include "media/render/whole_pixels.h"

namespace kv {
namespace {

// A block's corner or size in whole pixels, far enough from the int range
// that no later sum can overflow.
int BlockPx(double v) { return WholePixels(v, 10000000); }

// Eight pixels at a time as one 64-bit word (AND, OR and XOR work bytewise
// on words too), then the rest one by one.
template <typename Op>
void RowsOp(uint8_t* d, int dStride, const uint8_t* s, int sStride, int w, int h, Op op) {
    for (int y = 0; y < h; ++y, d += dStride, s += sStride) {
        int i = 0;
        for (; i + 8 <= w; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, d + i, 8);
            std::memcpy(&b, s + i, 8);
            a = op(a, b);
            std::memcpy(d + i, &a, 8);
        }
        for (; i < w; ++i) d[i] = static_cast<uint8_t>(op(uint64_t{d[i]}, uint64_t{s[i]}));
    }
}

// Combines w x h source pixels (rows sStride apart) into the target block.
void Combine(uint8_t* d, int dStride, const uint8_t* s, int sStride, int w, int h, uint32_t rop) {
    switch (rop) {
    case SRCCOPY:
        for (int y = 0; y < h; ++y, d += dStride, s += sStride) std::memcpy(d, s, static_cast<size_t>(w));
        break;
    case SRCAND: RowsOp(d, dStride, s, sStride, w, h, [](uint64_t a, uint64_t b) { return a & b; }); break;
    case SRCPAINT: RowsOp(d, dStride, s, sStride, w, h, [](uint64_t a, uint64_t b) { return a | b; }); break;
    case SRCINVERT: RowsOp(d, dStride, s, sStride, w, h, [](uint64_t a, uint64_t b) { return a ^ b; }); break;
    default: break;   // an operation the game never uses draws nothing
    }
}

void Fill(Surface& dst, int x, int y, int w, int h, uint8_t v) {
    uint8_t* d = dst.Row(y) + x;
    for (int r = 0; r < h; ++r, d += dst.w) std::memset(d, v, static_cast<size_t>(w));
}

bool UsesSource(uint32_t rop) { return rop != BLACKNESS && rop != WHITENESS; }

// Scratch rows kept between calls, so a frame allocates nothing once warm.
std::vector<uint8_t>& Scratch(size_t n) {
    static std::vector<uint8_t> buf;
    if (buf.size() < n) buf.resize(n);
    return buf;
}
std::vector<int>& ColumnMap(size_t n) {
    static std::vector<int> map;
    if (map.size() < n) map.resize(n);
    return map;
}

} // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, uint32_t rop) {
    // Clip to the target, then (when it is read) to the source; a block
    // moves by the same amount on both sides, so nothing ever wraps.
    if (x < 0) { sx -= x; w += x; x = 0; }
    if (y < 0) { sy -= y; h += y; y = 0; }
    w = std::min(w, dst.w - x);
    h = std::min(h, dst.h - y);
    bool useSrc = UsesSource(rop);
    if (useSrc) {
        if (sx < 0) { x -= sx; w += sx; sx = 0; }
        if (sy < 0) { y -= sy; h += sy; sy = 0; }
        w = std::min(w, src.w - sx);
        h = std::min(h, src.h - sy);
    }
    if (w <= 0 || h <= 0) return;
    if (rop == BLACKNESS) return Fill(dst, x, y, w, h, 0);
    if (rop == WHITENESS) return Fill(dst, x, y, w, h, 255);

    const uint8_t* s = src.Row(sy) + sx;
    int sStride = src.w;
    if (&src == static_cast<const Picture*>(&dst)) {
        // A block copied within one picture: read it whole before writing.
        auto& tmp = Scratch(static_cast<size_t>(w) * h);
        for (int r = 0; r < h; ++r) std::memcpy(tmp.data() + static_cast<size_t>(r) * w, s + static_cast<size_t>(r) * sStride, static_cast<size_t>(w));
        s = tmp.data();
        sStride = w;
    }
    Combine(dst.Row(y) + x, dst.w, s, sStride, w, h, rop);
}

// Each target pixel takes the source pixel under its centre. Enlarging by a
// whole factor k therefore repeats every source pixel as a k x k block;
// shrinking keeps one pixel from each run of source pixels (the middle one
// or the one just after it).
void PaintPicture(Surface& dst, const Picture& src, double x, double y, double w, double h,
                  double sx, double sy, double sw, double sh, uint32_t rop) {
    int dx = BlockPx(x), dy = BlockPx(y), dw = BlockPx(w), dh = BlockPx(h);
    int qx = BlockPx(sx), qy = BlockPx(sy), qw = BlockPx(sw), qh = BlockPx(sh);
    if (dw <= 0 || dh <= 0 || qw <= 0 || qh <= 0) return;
    if (dw == qw && dh == qh) return BitBlt(dst, dx, dy, dw, dh, src, qx, qy, rop);
    if (!UsesSource(rop)) return BitBlt(dst, dx, dy, dw, dh, src, 0, 0, rop);

    // Target columns and rows that land on the target and read inside the source.
    auto srcOf = [](int i, int q, int qn, int dn) {
        return q + static_cast<int>((static_cast<int64_t>(2 * i + 1) * qn) / (2 * static_cast<int64_t>(dn)));
    };
    int i0 = std::max(0, -dx), i1 = std::min(dw, dst.w - dx);
    int j0 = std::max(0, -dy), j1 = std::min(dh, dst.h - dy);
    while (i0 < i1 && srcOf(i0, qx, qw, dw) < 0) ++i0;
    while (i0 < i1 && srcOf(i1 - 1, qx, qw, dw) >= src.w) --i1;
    while (j0 < j1 && srcOf(j0, qy, qh, dh) < 0) ++j0;
    while (j0 < j1 && srcOf(j1 - 1, qy, qh, dh) >= src.h) --j1;
    if (i0 >= i1 || j0 >= j1) return;

    int n = i1 - i0;
    auto& map = ColumnMap(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) map[static_cast<size_t>(i)] = srcOf(i0 + i, qx, qw, dw);
    const bool self = &src == static_cast<const Picture*>(&dst);
    auto& row = Scratch(static_cast<size_t>(n));
    int lastRow = -1;
    for (int j = j0; j < j1; ++j) {
        int sr = srcOf(j, qy, qh, dh);
        if (sr != lastRow || self) {
            // Rows that repeat one source row (enlarging) share its expansion.
            const uint8_t* s = src.Row(sr);
            for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = s[map[static_cast<size_t>(i)]];
            lastRow = sr;
        }
        Combine(dst.Row(dy + j) + dx + i0, dst.w, row.data(), n, n, 1, rop);
    }
}

} // namespace kv
