// SPDX-License-Identifier: GPL-3.0-or-later
// The score line's faces, sized so that the widest text a field holds (nine
// digits of score) fits inside its border at every scale.
#pragma once
#include <QFont>

namespace kv {

// IPAPGothic (proportional) or IPAGothic bold at 15 pixels (11.25 points at
// 96 dots per inch) times t, made smaller only as far as nine digits need
// to fit room pixels.
QFont ScoreFont(bool proportional, double t, int room);

} // namespace kv
