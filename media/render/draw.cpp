// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, boxes, points and circles on a surface, in whole pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "media/render/surface.h"
#include "media/render/whole_pixels.h"

namespace kv {
namespace {

// A drawing coordinate in whole pixels, kept far inside the int range.
int Px(double v) {
    // departs: coordinates-half-even
    return WholePixels(v, 1000000);
}

uint8_t Ink(const Surface& s, int64_t color) {
    return NearestIndex(color < 0 ? s.ForeColor : static_cast<uint32_t>(color));
}

void Plot(Surface& s, int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < s.w && y < s.h) s.Row(y)[x] = c;
}

// Pixels x0..x1 of row y, clipped.
void Span(Surface& s, int y, int x0, int x1, uint8_t c) {
    if (y < 0 || y >= s.h) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, s.w - 1);
    if (x0 <= x1) std::memset(s.Row(y) + x0, c, static_cast<size_t>(x1 - x0 + 1));
}

// A one-pixel line, both end points included.
void ThinLine(Surface& s, int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(s, x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += stepX; }
        if (e2 <= dx) { err += dx; y0 += stepY; }
    }
}

// Narrows [lo, hi] to the x where lo' <= a x + b <= hi' holds.
void Constrain(double a, double b, double lo2, double hi2, double& lo, double& hi) {
    if (a == 0) {
        if (b < lo2 || b > hi2) lo = 1, hi = 0;
        return;
    }
    double u = (lo2 - b) / a, v = (hi2 - b) / a;
    if (u > v) std::swap(u, v);
    lo = std::max(lo, u);
    hi = std::min(hi, v);
}

// A wide pen with round ends: every pixel whose centre lies within w / 2 of
// the segment. Odd widths centre the pen on the pixel, even ones on its
// top-left corner, so a width-n line is exactly n pixels across.
void WideLine(Surface& s, int x0, int y0, int x1, int y1, int width, uint8_t c) {
    double r = width / 2.0, shift = (width & 1) ? 0.0 : -0.5;
    double ax = x0 + shift, ay = y0 + shift, bx = x1 + shift, by = y1 + shift;
    double len = std::hypot(bx - ax, by - ay);
    double ux = len > 0 ? (bx - ax) / len : 0, uy = len > 0 ? (by - ay) / len : 0;
    const double eps = 1e-9;
    int top = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r)));
    int bottom = std::min(s.h - 1, static_cast<int>(std::ceil(std::max(ay, by) + r)));
    for (int j = top; j <= bottom; ++j) {
        double lo = 1e300, hi = -1e300;
        for (int end = 0; end < 2; ++end) {
            double px = end ? bx : ax, dy = j - (end ? by : ay), q = r * r - dy * dy;
            if (q < -eps) continue;
            double half = std::sqrt(std::max(q, 0.0));
            lo = std::min(lo, px - half);
            hi = std::max(hi, px + half);
        }
        if (len > 0) {
            double bl = -1e300, bh = 1e300, dyj = j - ay;
            Constrain(ux, dyj * uy - ax * ux, 0, len, bl, bh);    // along the segment
            Constrain(-uy, dyj * ux + ax * uy, -r, r, bl, bh);    // across it
            if (bl <= bh) lo = std::min(lo, bl), hi = std::max(hi, bh);
        }
        if (lo > hi) continue;
        Span(s, j, static_cast<int>(std::ceil(lo - eps)), static_cast<int>(std::floor(hi + eps)), c);
    }
}

void DrawLine(Surface& s, double x1, double y1, double x2, double y2, uint8_t c) {
    int ax = Px(x1), ay = Px(y1), bx = Px(x2), by = Px(y2);
    if (s.DrawWidth <= 1) ThinLine(s, ax, ay, bx, by, c);
    else WideLine(s, ax, ay, bx, by, s.DrawWidth, c);
    s.CurrentX = x2;
    s.CurrentY = y2;
}

// Half-widths of a disc's rows: the pixels within sqrt(r^2 + r) of the
// centre, which is the round shape the midpoint rule draws.
int HalfWidth(double r, int dy) {
    if (r < 0) return -1;
    double q = r * r + r - static_cast<double>(dy) * dy;
    return q < 0 ? -1 : static_cast<int>(std::floor(std::sqrt(q) + 1e-9));
}

// Half-width of the inside of a disc's row: its pixels whose four neighbours
// all lie in the disc (-1 when there are none).
int InsideHalfWidth(double r, int dy) {
    int here = HalfWidth(r, dy);
    if (here < 0) return -1;
    return std::min({here - 1, HalfWidth(r, dy - 1), HalfWidth(r, dy + 1)});
}

} // namespace

void Line(Surface& s, double x1, double y1, double x2, double y2, int64_t color) {
    DrawLine(s, x1, y1, x2, y2, Ink(s, color));
}

void LineTo(Surface& s, double x2, double y2, int64_t color) {
    DrawLine(s, s.CurrentX, s.CurrentY, x2, y2, Ink(s, color));
}

void LineBoxFilled(Surface& s, double x1, double y1, double x2, double y2, int64_t color) {
    uint8_t c = Ink(s, color);
    int ax = Px(x1), ay = Px(y1), bx = Px(x2), by = Px(y2);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    for (int y = std::max(ay, 0); y <= std::min(by, s.h - 1); ++y) Span(s, y, ax, bx, c);
    s.CurrentX = x2;
    s.CurrentY = y2;
}

void LineBox(Surface& s, double x1, double y1, double x2, double y2, int64_t color) {
    uint8_t c = Ink(s, color);
    DrawLine(s, x1, y1, x2, y1, c);
    DrawLine(s, x2, y1, x2, y2, c);
    DrawLine(s, x2, y2, x1, y2, c);
    DrawLine(s, x1, y2, x1, y1, c);
    s.CurrentX = x2;
    s.CurrentY = y2;
}

void PSet(Surface& s, double x, double y, int64_t color) {
    uint8_t c = Ink(s, color);
    int px = Px(x), py = Px(y);
    if (s.DrawWidth <= 1) Plot(s, px, py, c);
    else WideLine(s, px, py, px, py, s.DrawWidth, c);
    s.CurrentX = x;
    s.CurrentY = y;
}

// The outline is a ring DrawWidth pixels thick around radius r, in the fore
// colour (or the colour given); with a solid fill style the pixels inside
// the ring take the fill colour. The centre becomes the current position.
void Circle(Surface& s, double x, double y, double r, int64_t color) {
    s.CurrentX = x;
    s.CurrentY = y;
    if (!(r >= 0) || r > 1e5) return;
    uint8_t line = Ink(s, color);
    uint8_t fill = NearestIndex(s.FillColor);
    bool filled = s.FillStyle == vbFSSolid;
    int cx = Px(x), cy = Px(y);
    double half = (std::max<int>(s.DrawWidth, 1) - 1) / 2.0;
    double outer = r + half, inner = r - half;
    int reach = HalfWidth(outer, 0);
    for (int dy = -reach; dy <= reach; ++dy) {
        int yy = cy + dy;
        if (yy < 0 || yy >= s.h) continue;
        int out = HalfWidth(outer, dy);
        if (out < 0) continue;
        int in = std::min(out - 1, InsideHalfWidth(inner, dy));
        if (in >= 0 && filled) Span(s, yy, cx - in, cx + in, fill);
        Span(s, yy, cx - out, cx - in - 1, line);
        Span(s, yy, cx + in + 1, cx + out, line);
    }
}

} // namespace kv
