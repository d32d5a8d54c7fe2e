// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/replay_chooser.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "base/replay_format.h"
#include "base/seam/host.h"

namespace kv {
namespace {

// An hour's game is some hundred kilobytes: the list reads no more than this
// of a file (a longer one shows as cut short), so a folder of huge files
// cannot hold the dialog up.
constexpr size_t kReadLimit = 8 * 1024 * 1024;
// Turns a replay's frame counts into playing time: 1200 frames make one minute.
constexpr int kFramesPerSecond = 20;

// The order must match the labels set in Retranslate. ColumnCount stays last, since its value is
// the number of columns the list is given.
enum Column { Date, Difficulty, Score, Stage, Length, ColumnCount };

// Part seconds are dropped and minutes do not roll over into hours: 1510 frames give 75 seconds,
// shown as 1:15, and 72000 give 60:00.
QString LengthText(int32_t frames) {
    const int32_t seconds = frames / kFramesPerSecond;
    return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

std::vector<ReplaySummary> ListReplays(const QString& folder) {
    std::vector<ReplaySummary> out;
    const std::string dir = folder.toStdString() + "/";
    for (const std::string& name : TheHost().ListFolder(folder.toStdString())) {
        // The length test comes first: on a name under four characters, size() - 4 would wrap
        // round to a huge position and compare would throw. It also leaves out a bare ".kvr". The
        // match is case-sensitive, so "a.KVR" is not listed.
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".kvr") != 0) continue;
        std::string text, error;
        Replay r;
        if (!TheHost().ReadFile(dir + name, text, kReadLimit) || !ParseReplay(text, r, error)) continue;
        ReplaySummary s;
        s.path = QString::fromStdString(dir + name);
        s.when = QFileInfo(s.path).lastModified();
        s.difficulty = r.header.play.difficulty;
        s.finished = r.hasFooter;
        s.score = r.score;
        // A digest game plays its one stage; the footer says how far any other went.
        s.stage = r.stageReached > 0 ? r.stageReached : r.header.play.digestStage;
        // Without a footer, the last event's frame stands in for the length, so play after that
        // event is not counted. The empty test guards back().
        s.frames = r.hasFooter ? r.lastFrame : r.events.empty() ? 0 : r.events.back().frame;
        out.push_back(s);
    }
    // Files written at the same moment are ordered by path, descending, so the list does not
    // depend on the order ListFolder gives.
    std::sort(out.begin(), out.end(), [](const ReplaySummary& a, const ReplaySummary& b) {
        return a.when != b.when ? a.when > b.when : a.path > b.path;
    });
    return out;
}

// The folder is read once, here: files added while the dialog is open do not appear.
ReplayChooser::ReplayChooser(QWidget* parent, const QString& folder) : QDialog(parent), folder_(folder) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    list_ = new QTreeWidget;
    list_->setColumnCount(ColumnCount);
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox;
    play_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    other_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    play_->setDefault(true);
    connect(play_, &QPushButton::clicked, this, &ReplayChooser::PlaySelected);
    connect(other_, &QPushButton::clicked, this, &ReplayChooser::ChooseOther);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemActivated, this, &ReplayChooser::PlaySelected);
    auto* box = new QVBoxLayout(this);
    box->addWidget(list_);
    box->addWidget(buttons);
    // Loaded before Retranslate, whose call to Fill makes the rows from replays_. The first fill
    // has no current row to restore, so the newest game is selected just after.
    replays_ = ListReplays(folder_);
    Retranslate();
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    play_->setEnabled(list_->topLevelItemCount() > 0);
    // Every column whole, and some rows.
    list_->setMinimumWidth(list_->header()->length() + 2 * list_->frameWidth() + 24);
    list_->setMinimumHeight(list_->sizeHintForRow(0) * 8 + list_->header()->sizeHint().height());
}

void ReplayChooser::Retranslate() {
    setWindowTitle(tr("リプレイ再生"));
    list_->setHeaderLabels({tr("日時"), tr("難易度"), tr("スコア"), tr("ステージ"), tr("時間")});
    play_->setText(tr("再生(&P)"));
    other_->setText(tr("ほかのファイル(&F)..."));
    cancel_->setText(tr("ｷｬﾝｾﾙ"));
    Fill();
}

// Keeps row n showing replays_[n]. PlaySelected depends on this, so the list must not be sorted or
// filtered apart from the vector.
void ReplayChooser::Fill() {
    const int current = list_->currentIndex().row();
    list_->clear();
    for (const ReplaySummary& s : replays_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(Date, s.when.toString("yyyy-MM-dd HH:mm"));
        item->setText(Difficulty, DifficultyName(s.difficulty));
        // Cut short (the program killed): the score reached is not in the file.
        item->setText(Score, s.finished ? QString::number(s.score) : tr("中断"));
        item->setText(Stage, s.stage == 7 ? tr("エンディング") : s.stage > 0 ? QString::number(s.stage) : QString("-"));
        item->setText(Length, LengthText(s.frames));
        item->setToolTip(Date, QFileInfo(s.path).fileName());
        for (int c : {Score, Stage, Length}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (current >= 0 && current < list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(current));
}

// Reached from the play button and from activating a row. chosen_ is set before accept(), so the
// path is ready when exec() returns. With no current row the dialog stays open.
void ReplayChooser::PlaySelected() {
    const int row = list_->currentIndex().row();
    if (row < 0 || row >= static_cast<int>(replays_.size())) return;
    chosen_ = replays_[row].path;
    accept();
}

// An empty path means the file dialog was cancelled, and this dialog stays open. The file is not
// read here; DesktopReplays::PlayFile refuses a bad one later.
void ReplayChooser::ChooseOther() {
    QString path = QFileDialog::getOpenFileName(this, tr("リプレイ再生"), folder_, tr("リプレイ (*.kvr);;すべてのファイル (*)"));
    if (path.isEmpty()) return;
    chosen_ = path;
    accept();
}

void ReplayChooser::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(e);
}

} // namespace kv
