#include "platform/qt/app_setup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kv {

void SetUpApplication(QApplication& app) {
    QApplication::setStyle("Windows");
    QFont font("IPAPGothic");
    font.setPixelSize(12);   // 9 points, the dialogs' face
    QApplication::setFont(font);
    auto* qtbase = new QTranslator(&app);
    if (qtbase->load(QLocale(QLocale::Japanese), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtbase);
}

} // namespace kv
