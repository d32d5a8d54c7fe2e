// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry and the pixels of a 256-colour picture on the screen: turned
// a quarter for a monitor on its side, enlarged by whole multiples, and for
// "fill" fitted as large as an area holds. A fill is drawn the sharp
// bilinear way: the picture at its largest whole multiple first, then one
// smooth step to the final size, so that every game pixel stays a block of
// one colour with at most one blended line on each side.
#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

#include "shell/desktop_choices.h"

namespace kv {

// An upright size as it stands once turned (width and height swapped for a quarter turn).
QSize TurnedSize(QSize upright, Turn t);
// Where a rectangle of an upright area of size `upright` lies once the area is turned.
QRect TurnedRect(const QRect& r, QSize upright, Turn t);

// A picture with `below` rows of its own width under it (the score line),
// fitted into area as large as it goes, aspect kept, turned, centred: the
// picture's own rectangle in it (device pixels); at least 1 x 1.
QRect FillPlace(QSize picture, int below, Turn t, QSize area);
// The whole multiple of the upright picture a fill into the upright size
// `placed` starts from: the largest that it holds, but 2 between 1x and 2x
// (the smooth step then shrinks a little rather than enlarge 1x, which
// would blur); 1 at 1x and below.
int WholeStepFor(QSize picture, QSize placed);

// Source rows [first, last) of a w-pixel-wide, h-row 256-colour picture
// through the palette into out, turned, each game pixel a whole x whole
// block; out is TurnedSize(w x h) x whole (32-bit pixels), at: the
// picture's corner in out.
void ConvertRows(const uint8_t* px, int w, int h, int first, int last, int whole, Turn t, QImage& out,
                 QPoint at = {});

} // namespace kv
