// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/floor/window_present.h"

#include <QImage>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/render/palette.h"

namespace floor_bench {

WindowPresent::WindowPresent(const kv::Picture& source, int zoom) : source_(source), zoom_(zoom), store_(this) {
    setSurfaceType(QSurface::RasterSurface);
    const QSize size(source.w * zoom, source.h * zoom);
    // Equal minimum and maximum sizes fix the window at the enlarged picture's size.
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

void WindowPresent::exposeEvent(QExposeEvent*) { Present(); }

void WindowPresent::resizeEvent(QResizeEvent* e) { store_.resize(e->size()); }

void WindowPresent::Present() {
    if (!isExposed()) return;
    const QRect all(QPoint(), size());
    store_.beginPaint(all);
    QPaintDevice* device = store_.paintDevice();
    // The loop below writes whole uint32_t pixels straight into memory, so it needs an image of
    // 32-bit depth; with another device nothing is drawn, but the paint is still ended and
    // flushed.
    if (device && device->devType() == QInternal::Image && static_cast<QImage*>(device)->depth() == 32) {
        auto* image = static_cast<QImage*>(device);
        // Device pixels per game pixel, whatever the desktop's scale.
        const int s = std::max(1, static_cast<int>(std::lround(zoom_ * devicePixelRatio())));
        // Only whole enlarged pixels that fit the image are drawn, which keeps the writes inside
        // it. With zoom 2 and a ratio of 1.5, s is 3, and an image 900 wide takes at most 300
        // source pixels.
        const int h = std::min(int(source_.h), image->height() / s), w = std::min(int(source_.w), image->width() / s);
        const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(s) * sizeof(uint32_t);
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = source_.Row(y);
            auto* first = reinterpret_cast<uint32_t*>(image->scanLine(y * s));
            uint32_t* out = first;
            for (int x = 0; x < w; ++x) {
                const uint32_t c = 0xFF000000u | kv::kPalette[in[x]];
                for (int k = 0; k < s; ++k) *out++ = c;
            }
            // Each source row is expanded once, then copied to the s - 1 scan lines under it.
            for (int k = 1; k < s; ++k) std::memcpy(image->scanLine(y * s + k), first, rowBytes);
        }
    }
    store_.endPaint();
    store_.flush(all);
}

} // namespace floor_bench
