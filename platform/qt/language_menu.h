// SPDX-License-Identifier: GPL-3.0-or-later
// View → "言語 / Language": 日本語, English, or the system's language. The
// labels read the same in both languages, so either reader finds them; a
// choice applies at once and is kept in the view file.
#pragma once
#include <QMenu>
#include <string>

#include "platform/qt/language.h"

class QAction;

namespace kv {

class LanguageMenu : public QMenu {
    Q_OBJECT
public:
    LanguageMenu(std::string programFolder, QWidget* parent);
    QAction* ActionFor(LanguageChoice c) { return actions_[static_cast<int>(c)]; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void ShowChoice();

    std::string folder_;
    QAction* actions_[3] = {};
};

} // namespace kv
