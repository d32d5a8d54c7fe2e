// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the game's 256-colour surface, shown through the palette, on
// black in whatever room the widget has. Whole pixels upright (the usual
// way): the palette conversion writes the enlarged picture, a whole number
// of device pixels per game pixel, straight into the window's image, and
// only the rows that changed are drawn again. Turned, or filling its room,
// the picture is kept at its whole step (SharpScaler) and drawn from there.
#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "media/render/surface.h"
#include "shell/desktop_choices.h"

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
    // How the picture stands: whole multiples centred, or filled into the
    // widget with `below` rows (at 1x) kept free under it; turned or not.
    void SetView(const ViewChoice& v, int below);
    // The picture upright, Scale() device pixels per game pixel (the screenshot).
    QImage Image() const;
    // The whole multiple the picture is drawn at (filling: before its smooth step).
    int Scale() const;
    // Device pixels per game pixel as shown (fractional when filling).
    double DeviceScale() const;
    // Where the picture lies, in the widget's own (logical) coordinates.
    QRectF PictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The widget's size in device pixels.
    QSize DeviceSize() const;
    QSize SourceSize() const { return {source_.w, source_.h}; }
    // Where the picture lies, in device pixels of the widget.
    QRect DevicePictureRect() const;
    // Drawn from the kept whole step (turned or filling), not straight into the window.
    bool Staged() const { return view_.scale == ScaleMode::Fill || view_.turn != Turn::None; }
    // Rows [first, last] of the picture as a widget rectangle, a line of
    // blending more on each side.
    QRect WidgetRectOfRows(int first, int last) const;
    void PaintStaged(QPainter& p, const QRect& pic);
    // The painter's own image when the picture can be written into it
    // directly, with the picture's corner there; else null.
    static QImage* DirectTarget(QPainter& p, const QRect& pic, QPoint& origin);
    const uint8_t* Shown(int y) const { return shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(source_.w); }

    const Picture& source_;
    ViewChoice view_;
    int below_ = 0;
    std::vector<uint8_t> shown_;   // the surface's pixels as last taken, the picture drawn
    std::vector<QRect> bands_;     // the rows changed in this frame, as widget rectangles
    QImage fallback_;              // the enlarged picture, for painters that cannot take it directly
    QImage stage_;                 // turned or filling: the picture at its whole step, turned
};

} // namespace kv
