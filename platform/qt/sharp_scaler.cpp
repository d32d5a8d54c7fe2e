// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/render/palette.h"

namespace kv {
namespace {

uint32_t Colour(uint8_t index) { return 0xFF000000u | kPalette[index]; }

// One row through the palette, each pixel written Scale times: the scale is
// a template argument so that the inner loop is a plain table look-up.
template <int Scale>
void ConvertRow(const uint8_t* in, int w, uint32_t* out) {
    for (int x = 0; x < w; ++x) {
        const uint32_t c = Colour(in[x]);
        for (int k = 0; k < Scale; ++k) *out++ = c;
    }
}

void ConvertRowAt(const uint8_t* in, int w, int scale, uint32_t* out) {
    switch (scale) {
    case 1: ConvertRow<1>(in, w, out); return;
    case 2: ConvertRow<2>(in, w, out); return;
    case 3: ConvertRow<3>(in, w, out); return;
    case 4: ConvertRow<4>(in, w, out); return;
    default:
        for (int x = 0; x < w; ++x) {
            const uint32_t c = Colour(in[x]);
            for (int k = 0; k < scale; ++k) *out++ = c;
        }
    }
}

// One upright source row: converted once, its first image row copied
// scale - 1 times below it.
void ConvertUprightRow(const uint8_t* row, int w, int scale, QImage& out, QPoint at) {
    auto* first = reinterpret_cast<uint32_t*>(out.scanLine(at.y())) + at.x();
    ConvertRowAt(row, w, scale, first);
    const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(scale) * sizeof(uint32_t);
    for (int k = 1; k < scale; ++k)
        std::memcpy(reinterpret_cast<uint32_t*>(out.scanLine(at.y() + k)) + at.x(), first, rowBytes);
}

// One source row turned: it becomes a column of blocks, written down (the
// source's left at the top, turned right) or up (turned left).
void ConvertTurnedRow(const uint8_t* row, int w, int h, int y, int scale, Turn t, QImage& out, QPoint at) {
    const int column = at.x() + (t == Turn::Right ? h - 1 - y : y) * scale;
    for (int x = 0; x < w; ++x) {
        const uint32_t c = Colour(row[x]);
        const int top = at.y() + (t == Turn::Right ? x : w - 1 - x) * scale;
        for (int dy = 0; dy < scale; ++dy) {
            uint32_t* line = reinterpret_cast<uint32_t*>(out.scanLine(top + dy)) + column;
            for (int dx = 0; dx < scale; ++dx) line[dx] = c;
        }
    }
}

} // namespace

QSize TurnedSize(QSize upright, Turn t) { return t == Turn::None ? upright : upright.transposed(); }

QRect TurnedRect(const QRect& r, QSize upright, Turn t) {
    switch (t) {
    case Turn::Right:   // (x, y) -> (H - 1 - y, x): the top goes to the right
        return {upright.height() - r.top() - r.height(), r.left(), r.height(), r.width()};
    case Turn::Left:    // (x, y) -> (y, W - 1 - x): the top goes to the left
        return {r.top(), upright.width() - r.left() - r.width(), r.height(), r.width()};
    case Turn::None: break;
    }
    return r;
}

QRect FillPlace(QSize picture, int below, Turn t, QSize area) {
    const QSize whole = TurnedSize(QSize(picture.width(), picture.height() + below), t);
    if (whole.isEmpty() || area.isEmpty()) return {0, 0, 1, 1};
    const double f = std::min(double(area.width()) / whole.width(), double(area.height()) / whole.height());
    // Upright device sizes, all from the picture's width as the rows under
    // it are laid out at that scale too: one column less while they would
    // not fit for rounding.
    int w = std::max(1, static_cast<int>(std::lround(picture.width() * f)));
    int h = 1, all = 1;
    for (; w >= 1; --w) {
        const double s = double(w) / picture.width();
        h = std::max(1, static_cast<int>(std::lround(picture.height() * s)));
        all = h + static_cast<int>(std::lround(below * s));
        const QSize placed = TurnedSize(QSize(w, all), t);
        if (w == 1 || (placed.width() <= area.width() && placed.height() <= area.height())) break;
    }
    const QSize placed = TurnedSize(QSize(w, all), t);
    const QPoint corner((area.width() - placed.width()) / 2, (area.height() - placed.height()) / 2);
    return TurnedRect(QRect(0, 0, w, h), QSize(w, all), t).translated(corner);
}

int WholeStepFor(QSize picture, QSize placed) {
    if (picture.isEmpty()) return 1;
    const int whole = std::min(placed.width() / picture.width(), placed.height() / picture.height());
    if (whole >= 2) return whole;
    // Between 1x and 2x the smooth step goes down from 2x: up from 1x it
    // would smear every game pixel over three or four screen pixels.
    return placed.width() > picture.width() || placed.height() > picture.height() ? 2 : 1;
}

void ConvertRows(const uint8_t* px, int w, int h, int first, int last, int whole, Turn t, QImage& out, QPoint at) {
    for (int y = std::max(0, first); y < std::min(h, last); ++y) {
        const uint8_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(w);
        if (t == Turn::None) ConvertUprightRow(row, w, whole, out, at + QPoint(0, y * whole));
        else ConvertTurnedRow(row, w, h, y, whole, t, out, at);
    }
}

} // namespace kv
