// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window stands and how large it may be: the frame kept
// where the player left it, its title and menu bars always reachable, and
// the zooms a screen can hold.
#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kv {

// How much of the title and menu bars must show, side to side, for the
// player to take hold of the window.
constexpr int kReachableWidth = 100;

// True when the frame's top band (title bar and menu bar, barsHeight pixels
// tall) lies on one screen from top to foot over kReachableWidth pixels
// (its whole width when narrower).
bool BarsReachable(const QRect& frame, int barsHeight, const QList<QRect>& screens);

// The usual place: the frame centred on the screen (its top-left corner kept on it).
QPoint CentredOn(const QSize& frame, const QRect& screen);

// The frame moved as little as it takes to lie inside the screen area; its
// top-left corner wins when it is larger than the area.
QPoint MovedInside(const QRect& frame, const QRect& area);

// Where a frame goes that the player left with its corner at `left` on the
// screen area: at the size it had then it keeps its side-to-side place while
// the bars stay reachable and comes up only as far as its foot must to be on
// the area; resized since (another zoom) it moves as little as it takes to
// lie wholly on the area.
QPoint SettledPlace(QPoint left, bool resized, const QSize& frame, const QRect& area, int barsHeight,
                    const QList<QRect>& screens);

// The largest zoom whose frame, decorations (title bar, menu bar, borders)
// included, fits the area; 1 when none does. clients: the client area at
// 1x, 2x, ... .
int LargestZoomThatFits(const QList<QSize>& clients, const QSize& decorations, const QSize& area);

// The whole number of device pixels per game pixel for a zoom on a desktop
// scale of dpr device pixels to the logical one: the nearest to zoom x dpr
// (halves up), at least 1, so the window is sized to the picture and no
// black frame is left around a smaller one.
int DeviceScaleFor(int zoom, double dpr);

// The largest whole number of device pixels per game pixel at which a picture
// fits the device area; at least 1.
int WholeScaleFor(const QSize& picture, const QSize& deviceArea);

} // namespace kv
