// SPDX-License-Identifier: GPL-3.0-or-later
// The other present measured beside the game's: a plain QWindow (no widget,
// no layout, no paint event) whose backing store takes the picture through
// the palette, enlarged by whole pixels, and is flushed once a frame.
#pragma once
#include <QBackingStore>
#include <QWindow>

#include "media/render/surface.h"

namespace floor_bench {

class WindowPresent : public QWindow {
public:
    // zoom: window pixels per game pixel.
    WindowPresent(const kv::Picture& source, int zoom);
    // Draws the whole picture and shows it; nothing while the window is not exposed.
    void Present();

protected:
    void exposeEvent(QExposeEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    const kv::Picture& source_;
    int zoom_;
    QBackingStore store_;
};

} // namespace floor_bench
