// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own words in the current language. The game hands over its
// Japanese as it shows it, values filled in; these find the text it was
// made from (base/game_texts.h) and translate that.
#pragma once
#include <QString>
#include <string>

namespace kv {

// A caption or message-box text of the game, or a whole text filed under
// the game's context by the desktop (QT_TRANSLATE_NOOP("kv::GameText", ...));
// any other text is shown as it is.
QString TranslatedGameText(const std::string& shown);
// A menu caption of the menu table (base/menu.cpp).
QString TranslatedMenuCaption(const char* caption);

} // namespace kv
