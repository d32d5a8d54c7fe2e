#include "platform/qt/playfield_view.h"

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

// Through the palette, each pixel written scale times along its row and the
// row copied scale - 1 times below it: the enlarged image in one pass.
void Convert(const Picture& pic, int scale, QImage& out) {
    const size_t rowBytes = static_cast<size_t>(pic.w) * static_cast<size_t>(scale) * sizeof(uint32_t);
    for (int y = 0; y < pic.h; ++y) {
        const uint8_t* in = pic.Row(y);
        auto* first = reinterpret_cast<uint32_t*>(out.scanLine(y * scale));
        uint32_t* o = first;
        for (int x = 0; x < pic.w; ++x) {
            const uint32_t c = 0xFF000000u | kPalette[in[x]];
            for (int k = 0; k < scale; ++k) *o++ = c;
        }
        for (int k = 1; k < scale; ++k) std::memcpy(out.scanLine(y * scale + k), first, rowBytes);
    }
}

} // namespace

QImage ToImage(const Picture& pic) {
    QImage img(pic.w > 0 ? pic.w : 1, pic.h > 0 ? pic.h : 1, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (Ready(pic)) Convert(pic, 1, img);
    return img;
}

PlayfieldView::PlayfieldView(const Picture& source, QWidget* parent)
    : QWidget(parent), source_(source), image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Qt::black);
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

bool PlayfieldView::Rescale() {
    if (!Ready(source_)) return false;
    const int scale = Scale();
    const QSize want(source_.w * scale, source_.h * scale);
    if (scale == scale_ && image_.size() == want) return false;
    // Only when the size, the zoom or the screen changes.
    scale_ = scale;
    image_ = QImage(want, QImage::Format_RGB32);
    return true;
}

bool PlayfieldView::Capture() {
    if (!Ready(source_)) return false;
    const size_t n = static_cast<size_t>(source_.w) * static_cast<size_t>(source_.h);
    const bool rescaled = Rescale();
    if (!rescaled && shown_.size() == n && std::memcmp(shown_.data(), source_.px.data(), n) == 0) return false;
    Take();
    return true;
}

void PlayfieldView::Take() {
    const size_t n = static_cast<size_t>(source_.w) * static_cast<size_t>(source_.h);
    shown_.assign(source_.px.begin(), source_.px.begin() + static_cast<std::ptrdiff_t>(n));
    Convert(source_, scale_, image_);
}

QRectF PlayfieldView::PictureRect() const {
    const qreal dpr = devicePixelRatioF();
    const QSize dev = DeviceSize();
    const int s = Scale(), w = std::max(1, int(source_.w)) * s, h = std::max(1, int(source_.h)) * s;
    const int x = (dev.width() - w) / 2, y = (dev.height() - h) / 2;
    return {x / dpr, y / dpr, w / dpr, h / dpr};
}

void PlayfieldView::paintEvent(QPaintEvent*) {
    if (Rescale()) Take();
    QPainter p(this);
    // Device pixels: undo the desktop's scale factor, so the picture is
    // copied 1:1, never resampled.
    const qreal dpr = devicePixelRatioF();
    p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    const QSize dev = DeviceSize();
    const QRect pic((dev.width() - image_.width()) / 2, (dev.height() - image_.height()) / 2, image_.width(),
                    image_.height());
    const QRect all(0, 0, static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
    // The black margin around a centred picture: above, below, left, right.
    p.fillRect(QRect(0, 0, all.width(), pic.top()), Qt::black);
    p.fillRect(QRect(0, pic.bottom() + 1, all.width(), all.height() - pic.bottom() - 1), Qt::black);
    p.fillRect(QRect(0, pic.top(), pic.left(), pic.height()), Qt::black);
    p.fillRect(QRect(pic.right() + 1, pic.top(), all.width() - pic.right() - 1, pic.height()), Qt::black);
    p.drawImage(pic.topLeft(), image_);
}

} // namespace kv
