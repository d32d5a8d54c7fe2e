#include "platform/qt/replay_desktop.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include "core/frame_loop.h"
#include "core/world.h"
#include "platform/platform.h"
#include "platform/qt/main_window.h"
#include "shell/replay_files.h"

namespace kv {
namespace {
const char* const kCaption = "Korvane(仮)";
const char* const kReplayCaption = "Korvane(仮) - リプレイ";
} // namespace

DesktopReplays::DesktopReplays(std::string folder)
    : folder_(std::move(folder)), recorder_([this] { return OpenReplayInFolder(folder_); }) {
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
    QMenu* game = window.MenuOf(Mnu::Game);
    if (!game) return;
    action_ = new QAction(QString::fromUtf8("リプレイ再生(&L)..."), game);
    action_->setObjectName("mnuReplay");
    game->insertAction(window.Action(Mnu::Minus2), action_);
    connect(action_, &QAction::triggered, this, &DesktopReplays::ChooseFile);
}

void DesktopReplays::ChooseFile() {
    QDir().mkpath(QString::fromStdString(folder_));
    QString path = QFileDialog::getOpenFileName(nullptr, QString::fromUtf8("リプレイ再生"), QString::fromStdString(folder_),
                                                QString::fromUtf8("リプレイ (*.kvr);;すべてのファイル (*)"));
    if (!path.isEmpty()) PlayFile(path);
}

void DesktopReplays::PlayFile(const QString& path) {
    QFile f(path);
    Replay r;
    std::string error;
    if (!f.open(QIODevice::ReadOnly)) {
        error = "読み込めません。";
    } else {
        QByteArray bytes = f.read(64 * 1024 * 1024);
        ParseReplay(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), r, error);
    }
    if (!error.empty()) {
        Plat().MsgBox("リプレイファイル \"" + QFileInfo(path).fileName().toStdString() + "\" を再生できません。\r" + error,
                      vbOKOnly | vbExclamation, kCaption);
        return;
    }
    // A game being played or recorded ends here; so does a replay being played.
    if (player_) player_->Stop();
    recorder_.Stop();
    player_ = std::make_unique<ReplayPlayer>(std::move(r));
    player_->holdWhenEnded = false;
    player_->onEnd = [this](ReplayPlayer& p) { Ended(p); };
    SetTap(player_.get());
    player_->Begin();
    if (player_ && player_->outcome() == ReplayPlayer::Outcome::Playing) Plat().SetCaption(kReplayCaption);
}

void DesktopReplays::Ended(ReplayPlayer& p) {
    // Called from inside the player: it is freed only after it has returned.
    finished_ = std::move(player_);
    SetTap(&recorder_);
    Plat().SetCaption(kCaption);
    if (p.outcome() == ReplayPlayer::Outcome::Desync)
        Plat().MsgBox("リプレイが記録と食い違いました (フレーム " + std::to_string(p.desyncFrame()) + ")。\r再生を終わります。",
                      vbOKOnly | vbExclamation, kCaption);
    if (world.GameMode != Title) ResetCommand();
    QTimer::singleShot(0, this, [this] { finished_.reset(); });
}

} // namespace kv
