#include "platform/qt/score_font.h"

#include <QFontMetricsF>

namespace kv {
namespace {
constexpr int kScoreFontPx = 15;
// The widest text the score field shows.
constexpr const char* kWidest = "999999999";
} // namespace

QFont ScoreFont(bool proportional, int t, int room) {
    QFont f(proportional ? "IPAPGothic" : "IPAGothic");
    f.setBold(true);
    f.setPixelSize(kScoreFontPx * t);
    if (!proportional) return f;
    // Measured, not assumed: each installed face has digits of its own width.
    for (int px = kScoreFontPx * t; px > kScoreFontPx * t / 2; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(QString::fromLatin1(kWidest)) <= room) break;
    }
    return f;
}

} // namespace kv
