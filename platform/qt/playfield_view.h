// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the game's 256-colour surface, shown through the palette and
// enlarged crisply: the palette conversion writes the enlarged picture, a
// whole number of device pixels per game pixel, straight into the window's
// image (no copy of it is kept or drawn), centred on black in whatever room
// the widget has; only the rows that changed are drawn again.
#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "render/surface.h"

namespace kv {

// A picture through the palette, as a Qt image of its own.
QImage ToImage(const Picture& pic);

class PlayfieldView : public QWidget {
public:
    PlayfieldView(const Picture& source, QWidget* parent);
    // Takes the surface's current content (no allocation) and asks for the
    // rows that changed to be drawn again; false when it is the picture
    // already shown, so that nothing is drawn (a paused game re-shows the
    // same frame twenty times a second).
    bool Capture();
    // The enlarged picture as drawn, Scale() device pixels per game pixel.
    QImage Image() const;
    // The largest whole scale the widget's size holds.
    int Scale() const;
    // Where the picture lies, in the widget's own (logical) coordinates.
    QRectF PictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The widget's size in device pixels.
    QSize DeviceSize() const;
    // Where the picture lies, in device pixels of the widget.
    QRect DevicePictureRect() const;
    // The painter's own image when the picture can be written into it
    // directly, with the picture's corner there; else null.
    static QImage* DirectTarget(QPainter& p, const QRect& pic, QPoint& origin);
    const uint8_t* Shown(int y) const { return shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(source_.w); }

    const Picture& source_;
    std::vector<uint8_t> shown_;   // the surface's pixels as last taken, the picture drawn
    std::vector<QRect> bands_;     // the rows changed in this frame, as widget rectangles
    QImage fallback_;              // the enlarged picture, for painters that cannot take it directly
};

} // namespace kv
