// SPDX-License-Identifier: GPL-3.0-or-later
// Practice on the desktop: ｹﾞｰﾑ → 練習... starts one, and its kit works in
// practice and (where it makes sense) while a replay plays: saved states in
// three slots, rewind while a key is held (the last ten seconds, a frame a
// frame), slow motion, frame step while paused, fast forward, the hit boxes
// and the input over the playfield. A game for the record has none of it.
#pragma once
#include <QObject>
#include <array>
#include <string>

#include "game/overlay.h"
#include "game/rewind_buffer.h"
#include "game/snapshot.h"
#include "platform/qt/key_map.h"
#include "shell/practice.h"

class QAction;
class QMenu;

namespace kv {

class DesktopReplays;
class MainWindow;
class QtPlatform;

class DesktopPractice : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlots = 3;

    // stateFolder: where the three slots are kept between runs
    // ($XDG_DATA_HOME/korvane/states); "" keeps them in memory only.
    DesktopPractice(QtPlatform& platform, DesktopReplays& replays, std::string stateFolder = "");
    static std::string DefaultStateFolder();
    // The file of a slot (0..2): "slot1.kvs" .. "slot3.kvs" in the state folder.
    std::string SlotFile(int slot) const;
    // ｹﾞｰﾑ → 練習... after スタート, and the kit's submenu after it.
    void AddMenuItems();
    // A practice game is on, or a replay plays: the kit works.
    bool KitOn() const;
    // Starts a practice game now (the dialog's OK), as from the title.
    bool Start(const PracticeChoice& c);
    // What is drawn over the frame now.
    OverlayChoice Overlays() const;

    // The kit's commands (their keys and menu items).
    void SaveState();
    void LoadState();
    void NextSlot();
    void SetRewinding(bool held);
    void FrameStep();
    void Slower();
    void Faster();
    void ToggleHitBoxes();
    void ToggleInputDisplay();

    int Slot() const { return slot_; }
    bool SlotFilled(int slot) const { return filled_[slot]; }
    bool Rewinding() const { return rewinding_; }
    int FramesBack() const { return rewind_.FramesBack(); }

public slots:
    void ChoosePractice();
    void Key(KeyAction a, bool down);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // After every frame shown: the rewind ring, the end of a frame step, the
    // next frame of a rewind.
    void Presented();
    void PrepareRewindFrame();
    void StartRing();
    void Say(const QString& text);
    void SyncActions();

    QtPlatform& platform_;
    MainWindow& window_;
    DesktopReplays& replays_;
    std::string stateFolder_;
    std::array<Snapshot, kSlots> slots_;
    std::array<bool, kSlots> filled_{};
    int slot_ = 0;
    RewindBuffer rewind_;
    // The input each kept frame was run with, by the count of frames kept.
    std::array<ProgramState::ShipInput, RewindBuffer::kFrames + 1> inputs_{};
    int kept_ = 0;
    bool ringOn_ = false;       // a practice game's frames are being kept
    bool rewinding_ = false;
    bool musicToFollow_ = false;
    bool stepping_ = false;
    OverlayChoice overlays_;
    QAction* practice_ = nullptr;
    QAction* hitBoxes_ = nullptr;
    QAction* inputDisplay_ = nullptr;
    QMenu* kit_ = nullptr;
};

} // namespace kv
