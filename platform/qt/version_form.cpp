// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/version_form.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "base/files.h"
#include "base/stage_source.h"
#include "media/render/pictures.h"
#include "platform/qt/game_text.h"
#include "platform/qt/playfield_view.h"

namespace kv {
namespace {

// The note on one line of width pixels: a path too long for it loses its
// middle, keeping the folder's start and the file's own name.
QString ElidedNote(const QString& note, const QString& path, const QFontMetrics& fm, int width) {
    if (fm.horizontalAdvance(note) <= width || !note.endsWith(path)) return note;
    const QString before = note.left(note.size() - path.size());
    return before + fm.elidedText(path, Qt::ElideMiddle, width - fm.horizontalAdvance(before));
}

} // namespace

VersionForm::VersionForm(QWidget* parent) : QDialog(parent) {
    // A title and nothing else: no control box; only "了解" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(313, 189);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setAutoFillBackground(true);

    Picture1 = new QLabel(this);
    Picture1->setGeometry(32, 0, 256, 128);
    Picture1->setPixmap(QPixmap::fromImage(ToImage(Pic(PicId::picSplash))));

    Label1 = new QLabel(this);
    Label1->setGeometry(16, 128, 297, 33);
    QFont f1("IPAPGothic");
    f1.setPixelSize(21);   // 15.75 points
    f1.setBold(true);
    f1.setItalic(true);
    f1.setUnderline(true);
    Label1->setFont(f1);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label1->setPalette(blue);

    // The maker, the year and the licence: free software under the GPL, version 3 or later.
    Label2 = new QLabel(QString::fromUtf8("© 2025 Korvane · GPLv3+"), this);
    Label2->setGeometry(48, 160, 193, 25);
    QFont f2("IPAPGothic");
    f2.setPixelSize(13);   // 9.75 points
    f2.setBold(true);
    Label2->setFont(f2);
    QPalette black = Label2->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label2->setPalette(black);

    Command1 = new QPushButton(this);
    Command1->setGeometry(256, 160, 57, 25);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // A player comparing high scores should know the stages are not the game's own.
    std::string note = StageSourceNote();
    if (!note.empty()) {
        StageNote = new QLabel(this);
        StageNote->setGeometry(8, 189, 297, 20);
        setFixedSize(313, 211);
    }
    Retranslate();
}

void VersionForm::Retranslate() {
    setWindowTitle(tr("Korvane(仮) : バージョン情報"));
    Label1->setText(tr("Korvane(仮) ver 1.1"));
    Command1->setText(tr("了解"));
    if (StageNote) {
        const QString note = TranslatedGameText(StageSourceNote());
        const std::string& path = CurrentStageSource() == StageSource::QuickPlay ? QuickPlayScript() : UserStageFolder();
        StageNote->setText(ElidedNote(note, QString::fromStdString(path), StageNote->fontMetrics(),
                                      StageNote->contentsRect().width()));
        StageNote->setToolTip(note);
    }
}

void VersionForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(e);
}

} // namespace kv
