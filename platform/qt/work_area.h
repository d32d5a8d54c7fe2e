// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a screen a window may take, panels left out. X11 window
// managers tell it (QScreen::availableGeometry); a Wayland compositor tells
// a client only the size a maximised window of its would have, so there it
// is asked that once per screen.
#pragma once
#include <QList>
#include <QRect>

class QScreen;

namespace kv {

// The screen's free area. Under Wayland the first call for a screen blocks
// until the compositor has answered (a round trip; at most a second), with
// a window that is never drawn and so never seen; without an answer, the
// whole screen.
QRect WorkAreaOf(QScreen* screen);

// Every screen's free area (as the window system tells them).
QList<QRect> WorkAreas();

} // namespace kv
