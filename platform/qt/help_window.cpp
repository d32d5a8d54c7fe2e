#include "platform/qt/help_window.h"

#include <QFileInfo>
#include <QShortcut>
#include <QUrl>

namespace kv {

HelpWindow::HelpWindow(const QString& page) : QTextBrowser(nullptr), page_(page) {
    setWindowTitle(QString::fromUtf8("Korvane(仮) ヘルプ"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setOpenExternalLinks(false);
    resize(560, 600);
    // Closed from the keyboard as any viewer window is.
    for (QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowContents() {
    // Failures of help are ignored: without its page the window does not open.
    if (!QFileInfo(page_).isFile()) return;
    setSource(QUrl::fromLocalFile(page_));
    scrollToAnchor("contents");
    show();
    raise();
    activateWindow();
}

} // namespace kv
