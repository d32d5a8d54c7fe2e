// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window_placement.h"

#include <algorithm>
#include <cmath>

#include "base/arith.h"

namespace kv {

// Plain geometry that keeps no state and moves no window itself. SettledPlace ties the placing
// together: MovedInside gives it the corrected corner, and BarsReachable decides whether the frame
// may keep its sideways place. The zoom and scale functions stand alone and give at least 1.
bool BarsReachable(const QRect& frame, int barsHeight, const QList<QRect>& screens) {
    const QRect band(frame.topLeft(), QSize(frame.width(), std::max(1, barsHeight)));
    const int wanted = std::min(band.width(), kReachableWidth);
    for (const QRect& s : screens) {
        const QRect on = band.intersected(s);
        // Each screen is judged alone: a band 120 wide, split 60 and 60 between two screens,
        // fails.
        if (on.height() == band.height() && on.width() >= wanted) return true;
    }
    return false;
}

QPoint CentredOn(const QSize& frame, const QRect& screen) {
    return {screen.x() + std::max(0, (screen.width() - frame.width()) / 2),
            screen.y() + std::max(0, (screen.height() - frame.height()) / 2)};
}

QPoint MovedInside(const QRect& frame, const QRect& area) {
    // The max is applied last, so the left edge wins. A frame 300 wide at 900 in an area from 0 to
    // 1000 lands at 700.
    int x = std::max(area.left(), std::min(frame.x(), area.x() + area.width() - frame.width()));
    int y = std::max(area.top(), std::min(frame.y(), area.y() + area.height() - frame.height()));
    return {x, y};
}

QPoint SettledPlace(QPoint left, bool resized, const QSize& frame, const QRect& area, int barsHeight,
                    const QList<QRect>& screens) {
    const QPoint inside = MovedInside(QRect(left, frame), area);
    if (resized || !BarsReachable(QRect(left, frame), barsHeight, screens)) return inside;
    return {left.x(), inside.y()};
}

int LargestZoomThatFits(const QList<QSize>& clients, const QSize& decorations, const QSize& area) {
    // Entry z - 1 holds zoom z. Zoom 1 goes untested, so an empty list gives 1 too.
    for (qsizetype z = clients.size(); z > 1; --z)
        if ((clients[z - 1] + decorations).boundedTo(area) == clients[z - 1] + decorations) return static_cast<int>(z);
    return 1;
}

// Zoom 2 at dpr 1.25 is 2.5, which gives 3.
int DeviceScaleFor(int zoom, double dpr) { return std::max(1, static_cast<int>(std::floor(zoom * dpr + 0.5))); }

int WholeScaleFor(const QSize& picture, const QSize& deviceArea) {
    if (picture.width() <= 0 || picture.height() <= 0) return 1;
    return std::max(1, std::min(deviceArea.width() / picture.width(), deviceArea.height() / picture.height()));
}

} // namespace kv
