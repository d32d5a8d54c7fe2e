// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/score_font.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace kv {
namespace {
constexpr int kScoreFontPx = 15;
// The widest text the score field shows.
constexpr const char* kWidest = "999999999";
} // namespace

QFont ScoreFont(bool proportional, double t, int room) {
    QFont f(proportional ? "IPAPGothic" : "IPAGothic");
    f.setBold(true);
    const int full = std::max(1, static_cast<int>(std::lround(kScoreFontPx * t)));
    f.setPixelSize(full);
    if (!proportional) return f;
    // Measured, not assumed: each installed face has digits of its own width.
    for (int px = full; px > full / 2; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(QString::fromLatin1(kWidest)) <= room) break;
    }
    return f;
}

} // namespace kv
