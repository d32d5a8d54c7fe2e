#include "platform/qt/message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/platform.h"
#include "platform/qt/game_text.h"

namespace kv {
namespace {
// The box's second button, if its style has one: Cancel or No.
QMessageBox::StandardButton SecondButton(int style) {
    switch (style & 7) {
    case vbOKCancel: return QMessageBox::Cancel;
    case vbYesNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}
} // namespace

int TitleBarWidth(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // The title's text beside the window icon, the close button and the
    // places a window manager keeps for the buttons it leaves out or greys
    // (openbox: about five squares as wide as the bar is high), and the
    // frame's edges.
    const int bar = fm.height() + 8;
    return fm.horizontalAdvance(title) + 5 * bar + 16;
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text, int style,
                                            const std::string& title) {
    QString body = TranslatedGameText(text);
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto made = std::make_unique<QMessageBox>(parent);
    QMessageBox& box = *made;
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
    const QMessageBox::StandardButton second = SecondButton(style);
    const QMessageBox::StandardButton first = second == QMessageBox::No ? QMessageBox::Yes : QMessageBox::Ok;
    box.setStandardButtons(first | second);
    // Cancel reads as on the settings dialog's button, in half-width kana.
    if (second == QMessageBox::Cancel) box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("kv::MessageBox", "ｷｬﾝｾﾙ"));
    bool useSecond = (style & vbDefaultButton2) != 0 && second != QMessageBox::NoButton;
    box.setDefaultButton(useSecond ? second : first);
    // Escape and the close box answer Cancel where there is one, No in a Yes/No box.
    if (second == QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (second == QMessageBox::No) box.setEscapeButton(QMessageBox::No);
    // A box sizes itself to its text: a row as wide as the title holds it open.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return made;
}

int ShowMessageBox(QWidget* parent, const std::string& text, int style, const std::string& title) {
    const QMessageBox::StandardButton second = SecondButton(style);
    int r = MakeMessageBox(parent, text, style, title)->exec();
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
