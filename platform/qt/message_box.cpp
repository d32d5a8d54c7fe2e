// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "base/seam/platform.h"
#include "platform/qt/game_text.h"

namespace kv {
namespace {
// The box's second button, if it has one: Cancel or No.
QMessageBox::StandardButton SecondButton(BoxKind kind) {
    switch (kind) {
    case BoxKind::OkCancel: return QMessageBox::Cancel;
    case BoxKind::Question: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon IconOf(BoxKind kind) {
    switch (kind) {
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

Answer AnswerOf(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Ok;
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

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, BoxKind kind, const std::string& text,
                                            const std::string& title) {
    QString body = TranslatedGameText(text);
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto made = std::make_unique<QMessageBox>(parent);
    QMessageBox& box = *made;
    box.setWindowTitle(TranslatedGameText(title));
    box.setText(body);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(kind));
    const QMessageBox::StandardButton second = SecondButton(kind);
    const QMessageBox::StandardButton first = second == QMessageBox::No ? QMessageBox::Yes : QMessageBox::Ok;
    box.setStandardButtons(first | second);
    // Cancel reads as on the settings dialog's button, in half-width kana.
    if (second == QMessageBox::Cancel) box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("kv::MessageBox", "ｷｬﾝｾﾙ"));
    const bool secondIsDefault = second != QMessageBox::NoButton && AnswerOf(second) == DefaultAnswer(kind);
    box.setDefaultButton(secondIsDefault ? second : first);
    // Escape and the close box answer Cancel where there is one, No in a Yes/No box.
    if (second == QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (second == QMessageBox::No) box.setEscapeButton(QMessageBox::No);
    // A box sizes itself to its text: a row as wide as the title holds it open.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return made;
}

Answer ShowMessageBox(QWidget* parent, BoxKind kind, const std::string& text, const std::string& title) {
    const int r = MakeMessageBox(parent, kind, text, title)->exec();
    switch (r) {
    case QMessageBox::Cancel: case QMessageBox::Yes: case QMessageBox::No: case QMessageBox::Ok:
        return AnswerOf(QMessageBox::StandardButton(r));
    default: return DismissAnswer(kind);   // closed some other way (the program ending)
    }
}

} // namespace kv
