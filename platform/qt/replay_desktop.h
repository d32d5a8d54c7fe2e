// SPDX-License-Identifier: GPL-3.0-or-later
// Replays in the desktop game: every game recorded into the replay folder,
// ｹﾞｰﾑ → "リプレイ再生..." and `korvane --replay FILE` to play one back.
#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "shell/replay_seek.h"
#include "shell/replay_session.h"

class QAction;
class QWidget;

namespace kv {

class MainWindow;

class DesktopReplays : public QObject {
    Q_OBJECT
public:
    // folder: where games are recorded ($XDG_DATA_HOME/korvane/replays).
    explicit DesktopReplays(std::string folder);
    ~DesktopReplays() override;
    // The folder of the user's data: $XDG_DATA_HOME (or ~/.local/share) + /korvane/replays.
    static std::string DefaultFolder();
    // Adds "リプレイ再生..." to the Game menu, before its separator.
    void AddMenuItem(MainWindow& window);
    // Plays a replay file back (between frames); a file that cannot be read
    // is refused with a box naming the line.
    void PlayFile(const QString& path);
    // The same, once the player has agreed to end the game being played (if
    // any) and no dialog, box or menu is open.
    void PlayFileAsked(const QString& path);
    // True when no game is being played, or the player agrees to end it for
    // a replay (a Yes/No box, No the default).
    bool GameMayEnd();
    // A replay is being played (not one taken over: that is a practice game).
    bool Playing() const { return player_ != nullptr && player_->outcome() == ReplayPlayer::Outcome::Playing; }
    // The game being recorded ends its replay here (a state loaded or a
    // rewind: a replay cannot hold a jump in time).
    void StopRecording() { recorder_.Stop(); }

    // Scrubbing the replay being played (between frames): the frame it
    // stands at, its length, a jump to any frame, and taking it over (the
    // player plays on from here, as a practice game).
    int32_t Frame() const;
    int32_t Length() const;
    bool SeekTo(int32_t frame);
    void TakeOver();
    const std::string& Folder() const { return folder_; }

public slots:
    // The list of the replay folder's games (any other file from there too).
    void ChooseFile();

signals:
    // A playback has begun, or has ended (or was taken over).
    void playbackStarted();
    void playbackEnded();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Ended(ReplayPlayer& p);
    void TakenOver();
    // After every frame shown: the jump points, and a game taken over that is back at the title.
    void Presented();
    std::string folder_;
    ReplayRecorder recorder_;
    std::unique_ptr<ReplayPlayer> player_, finished_;
    std::unique_ptr<ReplaySeeker> seeker_;
    QAction* action_ = nullptr;
    QWidget* window_ = nullptr;   // the chooser's parent
};

} // namespace kv
