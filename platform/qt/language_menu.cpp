// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/language_menu.h"

#include <QActionGroup>
#include <QEvent>

namespace kv {

// Offers the language choices as checkable items in one group. A click applies the choice and then
// saves it; the check is set from CurrentLanguageChoice, at construction and again on each
// LanguageChange.
LanguageMenu::LanguageMenu(std::string programFolder, QWidget* parent)
    : QMenu(QString::fromUtf8("言語 / Language(&L)"), parent), folder_(std::move(programFolder)) {
    setObjectName("mnuLanguage");
    auto* group = new QActionGroup(this);
    struct Item { LanguageChoice choice; const char* label; const char* name; };
    const Item items[] = {
        {LanguageChoice::Japanese, "日本語(&J)", "mnuLangJa"},
        {LanguageChoice::English, "&English", "mnuLangEn"},
        {LanguageChoice::System, "システムに合わせる / Follow system(&S)", "mnuLangSystem"},
    };
    for (const Item& item : items) {
        QAction* a = addAction(QString::fromUtf8(item.label));
        a->setObjectName(item.name);
        a->setCheckable(true);
        group->addAction(a);
        // The enum's number is the index, as in ActionFor and ShowChoice, so a further choice
        // needs a larger array.
        actions_[static_cast<int>(item.choice)] = a;
        // triggered comes from a click and not from setChecked, so ShowChoice can move the check
        // without applying or saving anything.
        connect(a, &QAction::triggered, this, [this, c = item.choice] {
            ApplyLanguage(c);
            SaveLanguageChoice(folder_, c);
        });
    }
    ShowChoice();
}

void LanguageMenu::ShowChoice() { actions_[static_cast<int>(CurrentLanguageChoice())]->setChecked(true); }

void LanguageMenu::changeEvent(QEvent* e) {
    // The words stay; the check follows a choice made elsewhere (--lang, a test).
    if (e->type() == QEvent::LanguageChange) ShowChoice();
    QMenu::changeEvent(e);
}

} // namespace kv
