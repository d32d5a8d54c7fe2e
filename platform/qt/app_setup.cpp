// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/app_setup.h"

#include <QApplication>
#include <QFont>

#include "platform/qt/language.h"

namespace kv {

void SetUpApplication(QApplication&) {
    QApplication::setStyle("Windows");
    QFont font("IPAPGothic");
    font.setPixelSize(12);   // 9 points, the dialogs' face
    QApplication::setFont(font);
    // Japanese until the player's choice is known.
    ApplyLanguage(LanguageChoice::Japanese);
}

} // namespace kv
