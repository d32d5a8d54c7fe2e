// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/playfield_view.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/qt/sharp_scaler.h"
#include "platform/qt/window_placement.h"

namespace kv {
namespace {

bool Ready(const Picture& pic) {
    return pic.w > 0 && pic.h > 0 && pic.px.size() >= static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h);
}

} // namespace

QImage ToImage(const Picture& pic) {
    QImage img(pic.w > 0 ? pic.w : 1, pic.h > 0 ? pic.h : 1, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (Ready(pic)) ConvertRows(pic.px.data(), pic.w, pic.h, 0, pic.h, 1, Turn::None, img);
    return img;
}

PlayfieldView::PlayfieldView(const Picture& source, QWidget* parent) : QWidget(parent), source_(source) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Capture();
}

void PlayfieldView::SetView(const ViewChoice& v, int below) {
    if (v == view_ && below == below_) return;
    view_ = v;
    below_ = below;
    stage_ = QImage();
    update();
}

QSize PlayfieldView::DeviceSize() const {
    const qreal dpr = devicePixelRatioF();
    return {static_cast<int>(std::floor(width() * dpr + 0.01)), static_cast<int>(std::floor(height() * dpr + 0.01))};
}

int PlayfieldView::Scale() const {
    if (!Ready(source_)) return 1;
    if (view_.scale == ScaleMode::Whole) return WholeScaleFor(TurnedSize(SourceSize(), view_.turn), DeviceSize());
    return WholeStepFor(SourceSize(), TurnedSize(DevicePictureRect().size(), view_.turn));
}

double PlayfieldView::DeviceScale() const {
    if (!Ready(source_)) return 1;
    return double(TurnedSize(DevicePictureRect().size(), view_.turn).width()) / source_.w;
}

bool PlayfieldView::Capture() {
    if (!Ready(source_)) return false;
    const size_t n = static_cast<size_t>(source_.w) * static_cast<size_t>(source_.h);
    if (shown_.size() != n) {
        shown_.assign(source_.px.begin(), source_.px.begin() + static_cast<std::ptrdiff_t>(n));
        bands_.reserve(static_cast<size_t>(source_.h));
        stage_ = QImage();
        update();
        return true;
    }
    // Only the rows that changed since the last frame shown are drawn again,
    // in bands: over a scrolling star field about a third of the rows, in
    // half a dozen bands. Bands a few rows apart are drawn as one; at a
    // fractional desktop scale two bands may meet, and are then one.
    constexpr int kJoinGap = 4;
    const size_t w = static_cast<size_t>(source_.w);
    auto addBand = [&](int first, int last) {
        const QRect band = WidgetRectOfRows(first, last);
        if (!bands_.empty() && band.top() <= bands_.back().bottom() + 1 && band.left() <= bands_.back().right() + 1)
            bands_.back() = bands_.back().united(band);
        else bands_.push_back(band);
    };
    bands_.clear();
    int first = -1, last = -1;
    for (int y = 0; y < source_.h; ++y) {
        uint8_t* was = shown_.data() + static_cast<size_t>(y) * w;
        const uint8_t* now = source_.Row(y);
        if (std::memcmp(was, now, w) == 0) continue;
        std::memcpy(was, now, w);
        // Turned or filling, the kept whole step takes the row at once (a
        // kept picture of another size is made anew when next drawn).
        if (Staged() && !stage_.isNull()) {
            const int k = stage_.width() / TurnedSize(SourceSize(), view_.turn).width();
            ConvertRows(shown_.data(), source_.w, source_.h, y, y + 1, k, view_.turn, stage_);
        }
        if (first >= 0 && y - last > kJoinGap) {
            addBand(first, last);
            first = -1;
        }
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return false;
    addBand(first, last);
    if (Staged()) {
        // Turned, the bands are columns side by side: one rectangle round them.
        QRect all;
        for (const QRect& b : bands_) all = all.united(b);
        bands_.assign(1, all);
    }
    // One request for all the bands: they are apart and in order, as a
    // region's rectangles must be.
    QRegion changed;
    changed.setRects(bands_.data(), static_cast<int>(bands_.size()));
    update(changed);
    return true;
}

QRect PlayfieldView::WidgetRectOfRows(int first, int last) const {
    // The rows in device pixels of the picture, turned; whole logical pixels
    // round them. Filling, the smooth step blends a line more on each side.
    const QRect pic = DevicePictureRect();
    const QSize upright = TurnedSize(pic.size(), view_.turn);
    const double f = double(upright.height()) / source_.h;
    const int top = static_cast<int>(std::floor(first * f)), bottom = static_cast<int>(std::ceil((last + 1) * f));
    QRect band = TurnedRect(QRect(0, top, upright.width(), bottom - top), upright, view_.turn).translated(pic.topLeft());
    if (view_.scale == ScaleMode::Fill) band.adjust(-2, -2, 2, 2);
    const qreal dpr = devicePixelRatioF();
    const int l = static_cast<int>(std::floor(band.left() / dpr)), t = static_cast<int>(std::floor(band.top() / dpr));
    const int r = static_cast<int>(std::ceil((band.right() + 1) / dpr)), b = static_cast<int>(std::ceil((band.bottom() + 1) / dpr));
    // Upright, a band spans the widget's whole width (its black margins beside it are drawn anyway).
    if (view_.turn == Turn::None) return QRect(0, t, width(), b - t);
    return QRect(l, 0, r - l, height());
}

QImage PlayfieldView::Image() const {
    const int s = Scale();
    QImage img(std::max(1, int(source_.w)) * s, std::max(1, int(source_.h)) * s, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (shown_.size() == static_cast<size_t>(source_.w) * static_cast<size_t>(source_.h))
        ConvertRows(shown_.data(), source_.w, source_.h, 0, source_.h, s, Turn::None, img);
    return img;
}

QRectF PlayfieldView::PictureRect() const {
    const qreal dpr = devicePixelRatioF();
    const QRect pic = DevicePictureRect();
    return {pic.x() / dpr, pic.y() / dpr, pic.width() / dpr, pic.height() / dpr};
}

QRect PlayfieldView::DevicePictureRect() const {
    const QSize dev = DeviceSize();
    const QSize source(std::max(1, int(source_.w)), std::max(1, int(source_.h)));
    if (view_.scale == ScaleMode::Fill) return FillPlace(source, below_, view_.turn, dev);
    const QSize turned = TurnedSize(source, view_.turn);
    const QSize size = turned * WholeScaleFor(turned, dev);
    return {(dev.width() - size.width()) / 2, (dev.height() - size.height()) / 2, size.width(), size.height()};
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

void PlayfieldView::PaintStaged(QPainter& p, const QRect& pic) {
    // The kept whole step, made anew at another size; then copied 1:1, or
    // with one smooth step up to the picture's size.
    const QSize turned = TurnedSize(SourceSize(), view_.turn);
    const int k = view_.scale == ScaleMode::Fill ? Scale() : pic.width() / turned.width();
    if (stage_.size() != turned * k) {
        stage_ = QImage(turned * k, QImage::Format_RGB32);
        ConvertRows(shown_.data(), source_.w, source_.h, 0, source_.h, k, view_.turn, stage_);
    }
    if (stage_.size() == pic.size()) {
        p.drawImage(pic.topLeft(), stage_);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(pic), stage_, QRectF(stage_.rect()));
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
    if (Staged()) {
        PaintStaged(p, pic);
        return;
    }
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
        ConvertRows(shown_.data(), source_.w, source_.h, first, last, s, Turn::None, target, at);
        if (!direct) {
            const QRect band(0, first * s, pic.width(), (last - first) * s);
            p.drawImage(band.topLeft() + pic.topLeft(), fallback_, band);
        }
    }
}

} // namespace kv
