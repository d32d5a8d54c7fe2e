// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the desktop's words: Japanese, the game's own and the
// default, or English from the built-in translation. The playfield's
// pictures are never translated.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class QLocale;

namespace kv {

enum class Language { Japanese, English };
// What the player chose: a language, or the one the system's locale names.
enum class LanguageChoice { Japanese, English, System };

// "ja", "en", "system": the words of the view file and of --lang.
std::optional<LanguageChoice> ParseLanguageChoice(std::string_view key);
const char* LanguageChoiceKey(LanguageChoice c);
// Japanese for a Japanese locale, English for every other.
Language ResolveLanguage(LanguageChoice c, const QLocale& system);

// Installs the translators for the choice. Every widget then gets a
// LanguageChange event and puts its words in the new language.
void ApplyLanguage(LanguageChoice c);
LanguageChoice CurrentLanguageChoice();
Language CurrentLanguage();

// The choice kept in the view file ("lang="); Japanese when none is kept.
LanguageChoice SavedLanguageChoice(const std::string& programFolder);
bool SaveLanguageChoice(const std::string& programFolder, LanguageChoice c);

// The help page for the current language, in the program folder.
std::string HelpPageName();

} // namespace kv
