// A picture of the game's 256-colour surface, shown through the palette and
// enlarged crisply (every pixel a whole block, no smoothing).
#pragma once
#include <QImage>
#include <QWidget>

#include "render/surface.h"

namespace kv {

// A picture through the palette, as a Qt image of its own.
QImage ToImage(const Picture& pic);

class PlayfieldView : public QWidget {
public:
    PlayfieldView(const Picture& source, QWidget* parent);
    // Takes the surface's current content (no allocation).
    void Capture();
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Picture& source_;
    QImage image_;
};

} // namespace kv
