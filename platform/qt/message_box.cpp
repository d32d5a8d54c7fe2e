#include "platform/qt/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/platform.h"
#include "platform/qt/game_text.h"

namespace kv {

int ShowMessageBox(QWidget* parent, const std::string& text, int style, const std::string& title) {
    QString body = TranslatedGameText(text);
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(parent);
    box.setWindowTitle(TranslatedGameText(title));
    box.setText(body);
    box.setTextFormat(Qt::PlainText);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButton first = QMessageBox::Ok, second = QMessageBox::NoButton;
    switch (style & 7) {
    case vbOKCancel: second = QMessageBox::Cancel; break;
    case vbYesNo: first = QMessageBox::Yes; second = QMessageBox::No; break;
    default: break;
    }
    box.setStandardButtons(first | second);
    // Cancel reads as on the settings dialog's button, in half-width kana.
    if (second == QMessageBox::Cancel) box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("kv::MessageBox", "ｷｬﾝｾﾙ"));
    bool useSecond = (style & vbDefaultButton2) != 0 && second != QMessageBox::NoButton;
    box.setDefaultButton(useSecond ? second : first);
    // Escape and the close box answer Cancel where there is one, No in a Yes/No box.
    if (second == QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (second == QMessageBox::No) box.setEscapeButton(QMessageBox::No);
    int r = box.exec();
    switch (r) {
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Ok: return vbOK;
    default:
        // Closed some other way (the program ending): the safe answer.
        return second == QMessageBox::No ? vbNo : second == QMessageBox::Cancel ? vbCancel : vbOK;
    }
}

} // namespace kv
