// A picture of the game's 256-colour surface, shown through the palette and
// enlarged crisply: the palette conversion writes the enlarged image itself,
// a whole number of device pixels per game pixel, and it is drawn 1:1,
// centred on black in whatever room the widget has.
#pragma once
#include <QImage>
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
    // Takes the surface's current content (no allocation); false when it is
    // the picture already shown, so that nothing need be drawn again (a
    // paused game re-shows the same frame twenty times a second).
    bool Capture();
    // The enlarged picture as drawn, Scale() device pixels per game pixel.
    const QImage& Image() const { return image_; }
    // The largest whole scale the widget's size holds.
    int Scale() const;
    // Where the picture lies, in the widget's own (logical) coordinates.
    QRectF PictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The widget's size in device pixels.
    QSize DeviceSize() const;
    // Chooses the scale for the current size and device ratio; true if it changed.
    bool Rescale();
    // Converts the surface as it is now and remembers what it showed.
    void Take();

    const Picture& source_;
    QImage image_;
    int scale_ = 1;
    std::vector<uint8_t> shown_;   // the surface's pixels as image_ shows them
};

} // namespace kv
