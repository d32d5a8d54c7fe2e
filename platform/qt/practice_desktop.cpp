// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/practice_desktop.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QStandardPaths>
#include <cstdio>

#include "base/menu.h"
#include "base/program_state.h"
#include "base/seam/host.h"
#include "base/world.h"
#include "platform/qt/main_window.h"
#include "platform/qt/menu_bar_view.h"
#include "platform/qt/practice_dialog.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/replay_desktop.h"
#include "platform/qt/score_row.h"

namespace kv {
namespace {
// Runs practice games and the aids that go with them: saved states, rewind, frame step, pace and
// overlays. Commands come from menu actions or through Key and change the state held here; what
// has to follow a frame is done in Presented, which the window signals. There the frame's state
// and input go into the ring, a frame step pauses again and a rewind sets up its next frame.
// rewind_, inputs_ and kept_ move forward and back together, so a change to how one moves needs
// the same change in the others.
constexpr int kInputRing = RewindBuffer::kFrames + 1;
// C++ % keeps the sign of its left operand, so the size is added before the second %: RingAt(-1)
// is kInputRing - 1, and RingAt(kInputRing) is 0.
int RingAt(int n) { return ((n % kInputRing) + kInputRing) % kInputRing; }
} // namespace

DesktopPractice::DesktopPractice(QtPlatform& platform, DesktopReplays& replays, std::string stateFolder)
    : platform_(platform), window_(platform.Window()), replays_(replays), stateFolder_(std::move(stateFolder)) {
    // The lambda holds this, so it may be called only while this object lives; the two connections
    // below end by themselves with either object.
    window_.SetOverlays([this] { return Overlays(); });
    connect(&window_, &MainWindow::commandKey, this, &DesktopPractice::Key);
    connect(&window_, &MainWindow::presented, this, &DesktopPractice::Presented);
}

std::string DesktopPractice::DefaultStateFolder() {
    // GenericDataLocation follows $XDG_DATA_HOME, else ~/.local/share.
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/korvane/states").toStdString();
}

std::string DesktopPractice::SlotFile(int slot) const {
    return stateFolder_ + "/slot" + std::to_string(slot + 1) + ".kvs";
}

void DesktopPractice::AddMenuItems() {
    QMenu* game = window_.Menus().MenuOf(Mnu::Game);
    if (!game) return;
    // Both entries go in before Pause, which gives the order practice, kit, Pause. They have no
    // captions until SyncActions runs at the end.
    QAction* before = window_.Menus().Action(Mnu::Pause);
    practice_ = new QAction(game);
    practice_->setObjectName("mnuPractice");
    game->insertAction(before, practice_);
    connect(practice_, &QAction::triggered, this, &DesktopPractice::ChoosePractice);
    kit_ = new QMenu(game);
    kit_->setObjectName("mnuPracticeKit");
    game->insertMenu(before, kit_);
    hitBoxes_ = kit_->addAction(QString());
    hitBoxes_->setObjectName("mnuHitBoxes");
    hitBoxes_->setCheckable(true);
    connect(hitBoxes_, &QAction::triggered, this, &DesktopPractice::ToggleHitBoxes);
    inputDisplay_ = kit_->addAction(QString());
    inputDisplay_->setObjectName("mnuInputDisplay");
    inputDisplay_->setCheckable(true);
    connect(inputDisplay_, &QAction::triggered, this, &DesktopPractice::ToggleInputDisplay);
    // The menu follows the game each time it opens; its captions follow the language.
    connect(game, &QMenu::aboutToShow, this, &DesktopPractice::SyncActions);
    game->installEventFilter(this);
    SyncActions();
}

bool DesktopPractice::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::LanguageChange) SyncActions();
    // The event is only watched: the base class returns false, so the menu still handles it.
    return QObject::eventFilter(o, e);
}

void DesktopPractice::SyncActions() {
    // The toggle keys can lead here without a menu having been built. AddMenuItems sets the four
    // pointers together, so testing one is enough.
    if (!practice_) return;
    practice_->setText(tr("練習(&T)..."));
    kit_->setTitle(tr("練習の表示(&U)"));
    hitBoxes_->setText(tr("当たり判定を表示(&H)"));
    inputDisplay_->setText(tr("入力を表示(&I)"));
    practice_->setEnabled(Enabled(Mnu::Start) && !replays_.Playing());
    // A toggle by key does not pass through the action, so its check mark is set here. setChecked
    // does not emit triggered, so the toggle is not called again.
    hitBoxes_->setChecked(overlays_.hitBoxes);
    inputDisplay_->setChecked(overlays_.input);
}

bool DesktopPractice::KitOn() const { return Practicing() || replays_.Playing(); }

// The choice is masked, not cleared, while the kit is off, so it is back with the next practice
// game or replay.
OverlayChoice DesktopPractice::Overlays() const { return KitOn() ? overlays_ : OverlayChoice{}; }

void DesktopPractice::ChoosePractice() {
    if (!Enabled(Mnu::Start) || replays_.Playing()) return;
    // The dialog takes the keyboard, so a key held now would be released there and stay down for
    // the game.
    platform_.ReleaseAllKeys();
    PracticeDialog dialog(&window_, PracticeChoiceNow());
    if (dialog.exec() != QDialog::Accepted) return;
    Start(dialog.Choice());
}

bool DesktopPractice::Start(const PracticeChoice& c) {
    const bool started = StartPractice(c);
    window_.SyncMenus();
    return started;
}

void DesktopPractice::Say(const QString& text) { window_.Row().Flash(text); }

void DesktopPractice::Key(KeyAction a, bool down) {
    // Rewind lasts as long as its key is held, so it needs the release as well; the other commands
    // act on the press alone.
    if (a == KeyAction::Rewind) {
        SetRewinding(down);
        return;
    }
    if (!down) return;
    switch (a) {
    case KeyAction::SaveState: SaveState(); break;
    case KeyAction::LoadState: LoadState(); break;
    case KeyAction::StateSlot: NextSlot(); break;
    case KeyAction::SlowMotion: Slower(); break;
    case KeyAction::FastForward: Faster(); break;
    case KeyAction::FrameStep: FrameStep(); break;
    case KeyAction::HitBoxes: ToggleHitBoxes(); break;
    case KeyAction::InputDisplay: ToggleInputDisplay(); break;
    default: break;
    }
}

void DesktopPractice::SaveState() {
    if (!Practicing()) {
        Say(tr("ステートは練習中に保存できます"));
        return;
    }
    TakeSnapshot(slots_[slot_]);
    filled_[slot_] = true;
    // Kept for the next run too; the state in memory serves this one whatever happens to the file.
    std::string why;
    if (!stateFolder_.empty() &&
        (!TheHost().MakeFolders(stateFolder_) || !WriteSnapshotFile(SlotFile(slot_), slots_[slot_], why))) {
        // When the folder cannot be made, the write is not tried and why is still empty, so the
        // reason comes from the host.
        if (why.empty()) why = TheHost().LastError();
        std::fprintf(stderr, "korvane: the state could not be saved in %s: %s\n", SlotFile(slot_).c_str(), why.c_str());
        Say(tr("スロット %1 に保存 (ファイルには保存できませんでした)").arg(slot_ + 1));
        return;
    }
    Say(tr("ステート保存: スロット %1").arg(slot_ + 1));
}

void DesktopPractice::LoadState() {
    // In practice, or at the title to take a practice game up again; never
    // into a game for the record or a replay.
    if (replays_.Playing() || (!Practicing() && world.GameMode != Title)) {
        Say(tr("ステートは練習中に読み込めます"));
        return;
    }
    if (!filled_[slot_] && !stateFolder_.empty()) {
        // A state saved in an earlier run; a damaged file or one of another version is said, not loaded.
        std::string why;
        const std::string file = SlotFile(slot_);
        // With no file the slot stays unfilled and is reported empty below. Once read, the state
        // is used from memory and the file is not opened again.
        if (TheHost().Facts(file, true).type != PathFacts::None) {
            if (ReadSnapshotFile(file, slots_[slot_], why)) {
                filled_[slot_] = true;
            } else {
                std::fprintf(stderr, "korvane: %s: %s\n", file.c_str(), why.c_str());
                Say(tr("スロット %1 のファイルは読めません").arg(slot_ + 1));
                return;
            }
        }
    }
    if (!filled_[slot_]) {
        Say(tr("スロット %1 は空です").arg(slot_ + 1));
        return;
    }
    // A replay cannot hold a jump in time: the practice game's ends here.
    replays_.StopRecording();
    RestoreSnapshot(slots_[slot_]);
    const World& w = world;
    // The practice settings are made from the restored world, so this has to follow
    // RestoreSnapshot. Values are brought into range: StageNo 0 gives stage 1, LoopCount 0 gives
    // lap 1, and LoopCount 4 or more gives lap 5.
    if (!Practicing()) {
        programState.practice = {true, w.StageNo < 1 ? int16_t(1) : w.StageNo > 6 ? int16_t(6) : w.StageNo,
                                 w.LoopCount >= 5 ? int16_t(5) : int16_t(w.LoopCount + 1),
                                 w.Shield < 1 ? int16_t(1) : w.Shield > 100 ? int16_t(100) : w.Shield};
    }
    // Input set up by a rewind belongs to the frames left behind and must not drive the loaded
    // state. musicToFollow_ stays set, so that Presented can still release the effects and music.
    rewinding_ = false;
    programState.inputAgain.on = false;
    // The kept frames do not lead to the loaded state, so the ring starts again from it and a
    // rewind cannot go past the load.
    StartRing();
    window_.SyncMenus();
    Say(tr("ステート読み込み: スロット %1").arg(slot_ + 1));
}

void DesktopPractice::NextSlot() {
    slot_ = (slot_ + 1) % kSlots;
    Say(filled_[slot_] ? tr("スロット %1").arg(slot_ + 1) : tr("スロット %1 (空)").arg(slot_ + 1));
}

void DesktopPractice::SetRewinding(bool held) {
    if (held == rewinding_) return;
    if (!held) {
        // The frame already set up runs as the last one back.
        rewinding_ = false;
        return;
    }
    // A paused frame is ignored by Presented, so a rewind begun during a pause would not move on.
    if (!Practicing() || !ringOn_ || Checked(Mnu::Pause)) return;
    replays_.StopRecording();
    // Set before the call, because PrepareRewindFrame clears it again when there is nothing to go
    // back to.
    rewinding_ = true;
    PrepareRewindFrame();
}

void DesktopPractice::PrepareRewindFrame() {
    // The frame before the one shown is shown by running it again from the
    // state before it, with the input it had.
    if (rewind_.FramesBack() < 2) {
        rewinding_ = false;
        SetChecked(Mnu::Pause, true);
        window_.SyncMenus();
        // Effects and music are put right here, since the pause just set makes Presented return
        // before it reaches that step.
        platform_.HoldEffects(false);
        FollowMusic();
        musicToFollow_ = false;
        Say(tr("これ以上は戻れません"));
        return;
    }
    // With kept_ at 10, two steps back make it 8. The next frame runs with inputs_[9] and
    // Presented counts it as 9, one before the frame that was shown.
    rewind_.StepBack();
    rewind_.StepBack();
    kept_ -= 2;
    programState.inputAgain = {true, inputs_[RingAt(kept_ + 1)]};
    platform_.HoldEffects(true);
    musicToFollow_ = true;
}

void DesktopPractice::StartRing() {
    rewind_.Clear();
    // The present state becomes the first entry, with count 0, so the frames that follow have
    // something to go back to.
    rewind_.Record();
    kept_ = 0;
    inputs_[0] = programState.shipInput;
    ringOn_ = true;
}

void DesktopPractice::FrameStep() {
    if (!KitOn() || !Checked(Mnu::Pause)) return;
    // One frame runs; it pauses again once it has been shown.
    SetChecked(Mnu::Pause, false);
    stepping_ = true;
}

void DesktopPractice::Slower() {
    if (!KitOn()) return;
    platform_.SetFramePace(NextSlower(platform_.FramePace()));
    Say(tr("速度 %1").arg(PaceName(platform_.FramePace())));
}

void DesktopPractice::Faster() {
    if (!KitOn()) return;
    platform_.SetFramePace(NextFaster(platform_.FramePace()));
    Say(tr("速度 %1").arg(PaceName(platform_.FramePace())));
}

void DesktopPractice::ToggleHitBoxes() {
    overlays_.hitBoxes = !overlays_.hitBoxes;
    SyncActions();
}

void DesktopPractice::ToggleInputDisplay() {
    overlays_.input = !overlays_.input;
    SyncActions();
}

void DesktopPractice::Presented() {
    // A frame has run when it is shown unpaused (a paused frame is shown again and again).
    const bool frameRan = !Checked(Mnu::Pause);
    if (!frameRan) return;
    if (stepping_) {
        stepping_ = false;
        SetChecked(Mnu::Pause, true);
        window_.SyncMenus();
    }
    // The repeated input is good for one frame. It is cleared before PrepareRewindFrame below may
    // set the next one.
    programState.inputAgain.on = false;
    // A pace chosen in practice or a replay must not carry over into a game without the kit.
    if (!KitOn() && platform_.FramePace() != Pace::Normal) platform_.SetFramePace(Pace::Normal);
    if (!Practicing()) {
        // With the ring off, the next practice game starts a new one at its first frame shown.
        ringOn_ = rewinding_ = false;
        return;
    }
    if (!ringOn_) {
        StartRing();
    } else {
        // The frame just run is stored before any rewind, which counts its two steps back from
        // this entry.
        ++kept_;
        inputs_[RingAt(kept_)] = programState.shipInput;
        rewind_.Record();
    }
    if (rewinding_) {
        PrepareRewindFrame();
    } else if (musicToFollow_) {
        // First frame after a rewind ended: effects sound again and the music is brought to the
        // game's new position, once.
        musicToFollow_ = false;
        platform_.HoldEffects(false);
        FollowMusic();
    }
}

} // namespace kv
