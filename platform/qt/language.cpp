// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "shell/settings_file.h"

namespace kv {
namespace {

// Keeps the chosen language and switches the application's translators to it. ParseLanguageChoice
// makes a choice from its key word, ApplyLanguage resolves it to Japanese or English and stores
// both, and the Current functions and HelpPageName read what it stored. Saving is a separate step,
// so a choice can be applied for one run only. ApplyLanguage needs the QApplication to exist,
// since the translators are made as its children on the first call.
constexpr const char* kViewKey = "lang";

struct Translators {
    QTranslator* game = nullptr;     // the built-in English of the game's words
    QTranslator* qtbase = nullptr;   // Qt's own Japanese (はい / いいえ / キャンセル)
};

LanguageChoice choice = LanguageChoice::Japanese;
Language language = Language::Japanese;

// Made once, owned by the application, so they live exactly as long as it.
Translators& Loaded() {
    static Translators t = [] {
        Translators made;
        made.game = new QTranslator(qApp);
        if (!made.game->load(":/i18n/korvane_en.qm")) qWarning("korvane: the English translation is missing");
        made.qtbase = new QTranslator(qApp);
        if (!made.qtbase->load(QLocale(QLocale::Japanese), "qtbase", "_",
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            // A null qtbase means Qt's Japanese could not be loaded, and ApplyLanguage then skips
            // it. The game's translator is kept even when its load fails, with a warning.
            delete made.qtbase;
            made.qtbase = nullptr;
        }
        return made;
    }();
    return t;
}

} // namespace

std::optional<LanguageChoice> ParseLanguageChoice(std::string_view key) {
    if (key == "ja") return LanguageChoice::Japanese;
    if (key == "en") return LanguageChoice::English;
    if (key == "system") return LanguageChoice::System;
    return std::nullopt;
}

const char* LanguageChoiceKey(LanguageChoice c) {
    switch (c) {
    case LanguageChoice::English: return "en";
    case LanguageChoice::System: return "system";
    default: return "ja";
    }
}

Language ResolveLanguage(LanguageChoice c, const QLocale& system) {
    switch (c) {
    case LanguageChoice::English: return Language::English;
    case LanguageChoice::System:
        return system.language() == QLocale::Japanese ? Language::Japanese : Language::English;
    default: return Language::Japanese;
    }
}

void ApplyLanguage(LanguageChoice c) {
    Translators& t = Loaded();
    // Stored before the translators change, because LanguageChange handlers read them: the
    // language menu for its check, the help window for its page.
    choice = c;
    language = ResolveLanguage(c, QLocale::system());
    // Removing and installing each sends the LanguageChange events.
    QCoreApplication::removeTranslator(t.game);
    // Both come out first, so at most one of the two stays installed, and choosing the same
    // language twice does not install it twice.
    if (t.qtbase) QCoreApplication::removeTranslator(t.qtbase);
    if (language == Language::English) QCoreApplication::installTranslator(t.game);
    else if (t.qtbase) QCoreApplication::installTranslator(t.qtbase);
}

LanguageChoice CurrentLanguageChoice() { return choice; }
Language CurrentLanguage() { return language; }

LanguageChoice SavedLanguageChoice(const std::string& programFolder) {
    // No value and an unknown word both end as Japanese.
    return ParseLanguageChoice(ReadViewValue(programFolder, kViewKey)).value_or(LanguageChoice::Japanese);
}

bool SaveLanguageChoice(const std::string& programFolder, LanguageChoice c) {
    return WriteViewValue(programFolder, kViewKey, LanguageChoiceKey(c));
}

std::string HelpPageName() { return language == Language::English ? "kavrin-en.html" : "kavrin.html"; }

} // namespace kv
