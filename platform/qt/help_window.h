// The help window: the program folder's help page, not modal.
#pragma once
#include <QTextBrowser>

namespace kv {
class HelpWindow : public QTextBrowser {
public:
    explicit HelpWindow(const QString& page);
    // Shows the page at its contents; a missing page shows nothing.
    void ShowContents();
private:
    QString page_;
};
} // namespace kv
