// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/replay_desktop.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>

#include "base/program_state.h"
#include "base/seam/platform.h"
#include "base/world.h"
#include "game/frame_loop.h"
#include "platform/qt/main_window.h"
#include "platform/qt/menu_bar_view.h"
#include "platform/qt/replay_chooser.h"
#include "shell/practice.h"
#include "shell/replay_files.h"

namespace kv {
namespace {
const char* const kCaption = "Korvane(仮)";
constexpr int kRetryMs = 200;
// A caption of the game's own, so it follows a switch of language while it shows.
const char* const kReplayCaption = QT_TRANSLATE_NOOP("kv::GameText", "Korvane(仮) - リプレイ");
} // namespace

DesktopReplays::DesktopReplays(std::string folder)
    : folder_(std::move(folder)), recorder_([this] { return OpenReplayInFolder(ReplayFolderForGame(folder_)); }) {
    SetTap(&recorder_);
}

DesktopReplays::~DesktopReplays() {
    if (Tap() == player_.get() || Tap() == &recorder_) SetTap(nullptr);
}

std::string DesktopReplays::DefaultFolder() {
    // GenericDataLocation follows $XDG_DATA_HOME, else ~/.local/share.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (base + "/korvane/replays").toStdString();
}

void DesktopReplays::AddMenuItem(MainWindow& window) {
    window_ = &window;
    connect(&window, &MainWindow::presented, this, &DesktopReplays::Presented);
    QMenu* game = window.Menus().MenuOf(Mnu::Game);
    if (!game) return;
    action_ = new QAction(tr("リプレイ再生(&L)..."), game);
    action_->setObjectName("mnuReplay");
    game->insertAction(window.Menus().Action(Mnu::Minus2), action_);
    game->installEventFilter(this);   // its LanguageChange retranslates the item
    connect(action_, &QAction::triggered, this, &DesktopReplays::ChooseFile);
}

bool DesktopReplays::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::LanguageChange && action_) action_->setText(tr("リプレイ再生(&L)..."));
    return QObject::eventFilter(o, e);
}

bool DesktopReplays::GameMayEnd() {
    // A replay being played is the player's to replace; a game is asked for.
    if (world.GameMode == Title || Playing()) return true;
    return Plat().Ask(BoxKind::Question, tr("遊んでいるゲームを終えて、リプレイを再生しますか？").toStdString(),
                      kCaption) == Answer::Yes;
}

void DesktopReplays::PlayFileAsked(const QString& path) {
    // A dialog, box or menu of the game's open: taken up once it has closed,
    // so that no replay starts under the settings dialog's feet.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(kRetryMs, this, [this, path] { PlayFileAsked(path); });
        return;
    }
    if (GameMayEnd()) PlayFile(path);
}

void DesktopReplays::ChooseFile() {
    if (!GameMayEnd()) return;
    // The chooser opens in it, so it is there even before a first game.
    MakeReplayFolder(folder_);
    ReplayChooser chooser(window_, QString::fromStdString(folder_));
    if (chooser.exec() == QDialog::Accepted) PlayFile(chooser.Chosen());
}

void DesktopReplays::PlayFile(const QString& path) {
    Replay r;
    std::string error;
    // Through the host: bounded, and a pipe or a device is refused, not waited on.
    if (!ReadReplayFile(path.toStdString(), r, error)) {
        // The line's fault (from the replay reader, shared with korvane-sim) stays as it reads.
        QString text = tr("リプレイファイル \"%1\" を再生できません。").arg(QFileInfo(path).fileName());
        Plat().Ask(BoxKind::Warning, text.toStdString() + "\r" + error, kCaption);
        return;
    }
    // A game being played or recorded ends here; so does a replay being played.
    if (player_) player_->Stop();
    recorder_.Stop();
    player_ = std::make_unique<ReplayPlayer>(std::move(r));
    player_->holdWhenEnded = false;
    player_->onEnd = [this](ReplayPlayer& p) { Ended(p); };
    player_->onTakeOver = [this](ReplayPlayer&) { TakenOver(); };
    SetTap(player_.get());
    player_->Begin();
    if (player_ && player_->outcome() == ReplayPlayer::Outcome::Playing) {
        seeker_ = std::make_unique<ReplaySeeker>(*player_);
        Plat().SetCaption(kReplayCaption);
        emit playbackStarted();
    }
}

int32_t DesktopReplays::Frame() const { return seeker_ && Playing() ? seeker_->Frame() : 0; }

int32_t DesktopReplays::Length() const { return player_ ? player_->length() : 0; }

bool DesktopReplays::SeekTo(int32_t frame) { return seeker_ && Playing() && seeker_->SeekTo(frame); }

void DesktopReplays::TakeOver() {
    if (Playing()) player_->TakeOver();
}

void DesktopReplays::TakenOver() {
    // From here the player plays on: a practice game, off the record (the
    // player's own high scores stay saved aside until it ends).
    const World& w = world;
    auto within = [](int v, int lo, int hi) { return static_cast<int16_t>(v < lo ? lo : v > hi ? hi : v); };
    programState.practice = {true, within(w.StageNo, 1, 6), within(w.LoopCount >= 5 ? 5 : w.LoopCount + 1, 1, 5),
                             within(w.Shield, 1, 100)};
    seeker_.reset();
    Plat().SetCaption(kCaption);
    emit playbackEnded();
}

void DesktopReplays::Presented() {
    if (seeker_ && Playing()) seeker_->Record();
    // A game taken over ends as a game does: then the player's settings and
    // high scores are theirs again, and the next game is recorded.
    if (player_ && player_->outcome() == ReplayPlayer::Outcome::TakenOver && world.GameMode == Title) player_->Stop();
}

void DesktopReplays::Ended(ReplayPlayer& p) {
    // Called from inside the player: it is freed only after it has returned.
    const bool wasPlaying = seeker_ != nullptr;
    seeker_.reset();
    finished_ = std::move(player_);
    SetTap(&recorder_);
    Plat().SetCaption(kCaption);
    if (p.outcome() == ReplayPlayer::Outcome::Desync) {
        QString text = tr("リプレイが記録と食い違いました (フレーム %1)。\r再生を終わります。").arg(p.desyncFrame());
        for (const std::string& name : p.differingScripts())
            text += "\r" + tr("%1 は記録されたものと異なります。").arg(QString::fromStdString(name));
        Plat().Ask(BoxKind::Warning, text.toStdString(), kCaption);
    }
    if (world.GameMode != Title) ResetCommand();
    if (wasPlaying) emit playbackEnded();
    QTimer::singleShot(0, this, [this] { finished_.reset(); });
}

} // namespace kv
