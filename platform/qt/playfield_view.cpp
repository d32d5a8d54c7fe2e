// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/playfield_view.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/qt/window_placement.h"
#include "render/palette.h"

namespace kv {
namespace {

bool Ready(const Picture& pic) {
    return pic.w > 0 && pic.h > 0 && pic.px.size() >= static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h);
}

// One row through the palette, each pixel written Scale times: the scale
// is a template argument so that the inner loop is a plain table look-up.
template <int Scale>
void ConvertRow(const uint8_t* in, int w, uint32_t* out) {
    for (int x = 0; x < w; ++x) {
        const uint32_t c = 0xFF000000u | kPalette[in[x]];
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
            const uint32_t c = 0xFF000000u | kPalette[in[x]];
            for (int k = 0; k < scale; ++k) *out++ = c;
        }
    }
}

// One source row enlarged into an image at a device point: converted once,
// its first image row copied scale - 1 times below it.
void ConvertRows(const uint8_t* row, int w, int scale, QImage& out, QPoint at) {
    auto* first = reinterpret_cast<uint32_t*>(out.scanLine(at.y())) + at.x();
    ConvertRowAt(row, w, scale, first);
    const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(scale) * sizeof(uint32_t);
    for (int k = 1; k < scale; ++k) std::memcpy(reinterpret_cast<uint32_t*>(out.scanLine(at.y() + k)) + at.x(), first, rowBytes);
}

} // namespace

QImage ToImage(const Picture& pic) {
    QImage img(pic.w > 0 ? pic.w : 1, pic.h > 0 ? pic.h : 1, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (Ready(pic))
        for (int y = 0; y < pic.h; ++y) ConvertRows(pic.Row(y), pic.w, 1, img, QPoint(0, y));
    return img;
}

PlayfieldView::PlayfieldView(const Picture& source, QWidget* parent) : QWidget(parent), source_(source) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Capture();
}

QSize PlayfieldView::DeviceSize() const {
    const qreal dpr = devicePixelRatioF();
    return {static_cast<int>(std::floor(width() * dpr + 0.01)), static_cast<int>(std::floor(height() * dpr + 0.01))};
}

int PlayfieldView::Scale() const {
    return Ready(source_) ? WholeScaleFor(QSize(source_.w, source_.h), DeviceSize()) : 1;
}

bool PlayfieldView::Capture() {
    if (!Ready(source_)) return false;
    const size_t n = static_cast<size_t>(source_.w) * static_cast<size_t>(source_.h);
    if (shown_.size() != n) {
        shown_.assign(source_.px.begin(), source_.px.begin() + static_cast<std::ptrdiff_t>(n));
        bands_.reserve(static_cast<size_t>(source_.h));
        update();
        return true;
    }
    // Only the rows that changed since the last frame shown are drawn again,
    // in bands: over a scrolling star field about a third of the rows, in
    // half a dozen bands. Bands a few rows apart are drawn as one.
    constexpr int kJoinGap = 4;
    const size_t w = static_cast<size_t>(source_.w);
    const QRectF pic = PictureRect();
    const qreal rowHeight = pic.height() / source_.h;
    // Whole logical pixels that cover the band's device rows.
    // Whole logical pixels that cover the band's device rows; at a
    // fractional desktop scale two bands may meet, and are then one.
    auto addBand = [&](int first, int last) {
        const int top = static_cast<int>(std::floor(pic.top() + first * rowHeight));
        const int bottom = static_cast<int>(std::ceil(pic.top() + (last + 1) * rowHeight));
        const QRect band(0, top, width(), bottom - top);
        if (!bands_.empty() && band.top() <= bands_.back().bottom() + 1) bands_.back() = bands_.back().united(band);
        else bands_.push_back(band);
    };
    bands_.clear();
    int first = -1, last = -1;
    for (int y = 0; y < source_.h; ++y) {
        uint8_t* was = shown_.data() + static_cast<size_t>(y) * w;
        const uint8_t* now = source_.Row(y);
        if (std::memcmp(was, now, w) == 0) continue;
        std::memcpy(was, now, w);
        if (first >= 0 && y - last > kJoinGap) {
            addBand(first, last);
            first = -1;
        }
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return false;
    addBand(first, last);
    // One request for all the bands: they are apart and in order, as a
    // region's rectangles must be.
    QRegion changed;
    changed.setRects(bands_.data(), static_cast<int>(bands_.size()));
    update(changed);
    return true;
}

QImage PlayfieldView::Image() const {
    const int s = Scale();
    QImage img(std::max(1, int(source_.w)) * s, std::max(1, int(source_.h)) * s, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (shown_.size() == static_cast<size_t>(source_.w) * static_cast<size_t>(source_.h))
        for (int y = 0; y < source_.h; ++y) ConvertRows(Shown(y), source_.w, s, img, QPoint(0, y * s));
    return img;
}

QRectF PlayfieldView::PictureRect() const {
    const qreal dpr = devicePixelRatioF();
    const QRect pic = DevicePictureRect();
    return {pic.x() / dpr, pic.y() / dpr, pic.width() / dpr, pic.height() / dpr};
}

QRect PlayfieldView::DevicePictureRect() const {
    const QSize dev = DeviceSize();
    const int s = Scale(), w = std::max(1, int(source_.w)) * s, h = std::max(1, int(source_.h)) * s;
    return {(dev.width() - w) / 2, (dev.height() - h) / 2, w, h};
}

QImage* PlayfieldView::DirectTarget(QPainter& p, const QRect& pic, QPoint& origin) {
    // The window's own image, when the painter writes straight into one of
    // 32-bit pixels at whole-pixel offsets (Qt's raster backing stores do):
    // the palette conversion can then write the enlarged picture there and
    // no copy of it is made.
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    origin = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy())) + pic.topLeft();
    if (!image->rect().contains(QRect(origin, pic.size()))) return nullptr;
    return image;
}

void PlayfieldView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Device pixels: undo the desktop's scale factor, so the picture is
    // copied 1:1, never resampled.
    const qreal dpr = devicePixelRatioF();
    p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    const QRect pic = DevicePictureRect();
    const QRect all(0, 0, static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
    // The black margin around a centred picture: above, below, left, right.
    p.fillRect(QRect(0, 0, all.width(), pic.top()), Qt::black);
    p.fillRect(QRect(0, pic.bottom() + 1, all.width(), all.height() - pic.bottom() - 1), Qt::black);
    p.fillRect(QRect(0, pic.top(), pic.left(), pic.height()), Qt::black);
    p.fillRect(QRect(pic.right() + 1, pic.top(), all.width() - pic.right() - 1, pic.height()), Qt::black);
    if (shown_.empty()) return;
    const int s = Scale();
    QPoint origin;
    QImage* direct = DirectTarget(p, pic, origin);
    if (!direct && fallback_.size() != pic.size()) fallback_ = QImage(pic.size(), QImage::Format_RGB32);
    // The source rows under each part of the region to be drawn, whole rows
    // of the picture (what lies beside a part is the picture shown anyway).
    for (const QRect& r : e->region()) {
        const int top = static_cast<int>(std::floor(r.top() * dpr)) - pic.top();
        const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) * dpr)) - pic.top();
        const int first = std::max(0, top / s), last = std::min(int(source_.h), (bottom + s - 1) / s);
        if (first >= last) continue;
        QImage& target = direct ? *direct : fallback_;
        const QPoint at = direct ? origin : QPoint();
        for (int y = first; y < last; ++y) ConvertRows(Shown(y), source_.w, s, target, at + QPoint(0, y * s));
        if (!direct) {
            const QRect band(0, first * s, pic.width(), (last - first) * s);
            p.drawImage(band.topLeft() + pic.topLeft(), fallback_, band);
        }
    }
}

} // namespace kv
