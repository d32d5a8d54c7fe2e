// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/help_window.h"

#include <QEvent>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>

#include "platform/qt/language.h"

namespace kv {

HelpWindow::HelpWindow(const QString& folder) : QTextBrowser(nullptr), folder_(folder) {
    setWindowTitle(tr("Korvane(仮) ヘルプ"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setOpenExternalLinks(false);
    resize(560, 600);
    // Closed from the keyboard as any viewer window is.
    for (QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

QString HelpWindow::Page() const {
    QString page = folder_ + QString::fromStdString(HelpPageName());
    return QFileInfo(page).isFile() ? page : folder_ + "kavrin.html";
}

void HelpWindow::ShowContents() {
    // Failures of help are ignored: without its page the window does not open.
    QString page = Page();
    if (!QFileInfo(page).isFile()) return;
    setSource(QUrl::fromLocalFile(page));
    scrollToAnchor("contents");
    show();
    raise();
    activateWindow();
}

void HelpWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Korvane(仮) ヘルプ"));
        // An open help window turns to the page of the new language.
        if (isVisible() && source() != QUrl::fromLocalFile(Page())) setSource(QUrl::fromLocalFile(Page()));
    }
    QTextBrowser::changeEvent(e);
}

} // namespace kv
