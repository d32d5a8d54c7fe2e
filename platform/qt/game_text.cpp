// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/game_text.h"

#include <QCoreApplication>
#include <string_view>

#include "base/game_texts.h"

namespace kv {
namespace {

QString Translate(const char* source) { return QCoreApplication::translate(kGameTextContext, source); }

} // namespace

QString TranslatedGameText(const std::string& shown) {
    // A whole text first, so "Korvane(仮)" is never read as a filled caption.
    for (int i = 0; i < static_cast<int>(Text::Count); ++i) {
        const char* source = TextOf(static_cast<Text>(i));
        if (shown == source) return Translate(source);
    }
    for (int i = 0; i < static_cast<int>(Text::Count); ++i) {
        const char* source = TextOf(static_cast<Text>(i));
        std::string_view s(source);
        size_t at = s.find("%1");
        if (at == std::string_view::npos) continue;
        std::string_view before = s.substr(0, at), after = s.substr(at + 2);
        std::string_view v(shown);
        if (v.size() < before.size() + after.size() || !v.starts_with(before) || !v.ends_with(after)) continue;
        std::string value(v.substr(before.size(), v.size() - before.size() - after.size()));
        // The value may be one of the game's words itself (a stick's corner).
        return Translate(source).replace(QLatin1String("%1"), TranslatedGameText(value));
    }
    // A whole text the desktop itself adds to the game's (the replay caption);
    // any other passes as it is.
    return Translate(shown.c_str());
}

QString TranslatedMenuCaption(const char* caption) { return QCoreApplication::translate(kMenuContext, caption); }

} // namespace kv
