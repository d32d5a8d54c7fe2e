#include "platform/qt/playfield_view.h"

#include <QPainter>

#include "render/palette.h"

namespace kv {

QImage ToImage(const Picture& pic) {
    QImage img(pic.w > 0 ? pic.w : 1, pic.h > 0 ? pic.h : 1, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (pic.px.size() < static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h)) return img;
    for (int y = 0; y < pic.h; ++y) {
        const uint8_t* in = pic.Row(y);
        auto* out = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < pic.w; ++x) out[x] = 0xFF000000u | kPalette[in[x]];
    }
    return img;
}

PlayfieldView::PlayfieldView(const Picture& source, QWidget* parent)
    : QWidget(parent), source_(source), image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Qt::black);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Capture();
}

void PlayfieldView::Capture() {
    if (source_.px.size() < static_cast<size_t>(source_.w) * static_cast<size_t>(source_.h) || source_.w <= 0) return;
    // Sized once, when the surface first exists (it is made after the window).
    if (source_.w != image_.width() || source_.h != image_.height())
        image_ = QImage(source_.w, source_.h, QImage::Format_RGB32);
    for (int y = 0; y < source_.h; ++y) {
        const uint8_t* in = source_.Row(y);
        auto* out = reinterpret_cast<uint32_t*>(image_.scanLine(y));
        for (int x = 0; x < source_.w; ++x) out[x] = 0xFF000000u | kPalette[in[x]];
    }
}

void PlayfieldView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Whole-pixel blocks at any zoom and any desktop scale factor.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(rect(), image_);
}

} // namespace kv
