// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the program folder's help page in the current language,
// not modal.
#pragma once
#include <QTextBrowser>

namespace kv {
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    // folder: the program folder, ending in '/'.
    explicit HelpWindow(const QString& folder);
    // Shows the page at its contents; a missing page shows nothing.
    void ShowContents();
    // The page for the current language; the Japanese one when it has none.
    QString Page() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    QString folder_;
};
} // namespace kv
