// SPDX-License-Identifier: GPL-3.0-or-later
// Practice in the desktop game: the dialog, saved states in their slots,
// rewind, frame step, the pace and the overlays, as a player uses them.
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "base/menu.h"
#include "base/program_state.h"
#include "base/replay_world.h"
#include "game/frame_loop.h"
#include "platform/qt/practice_desktop.h"
#include "platform/qt/practice_dialog.h"
#include "platform/qt/replay_desktop.h"
#include "replay_fixture.h"

namespace kv::test {
int ChildMain(int, char**) { return -1; }
} // namespace kv::test

namespace {
using namespace kv;
namespace fs = std::filesystem;

class PracticeDesktop : public kv::test::QtReplayGameTest {
protected:
    void SetUp() override {
        QtReplayGameTest::SetUp();
        practice = std::make_unique<DesktopPractice>(*plat, *replays);
        practice->AddMenuItems();
    }
    void TearDown() override {
        practice.reset();
        QtReplayGameTest::TearDown();
    }
    // The input of frame f of a run: steering and firing that changes now and then.
    void InputFor(int f) {
        plat->SetKey(Key::Left, (f / 7) % 3 == 0);
        plat->SetKey(Key::Right, (f / 7) % 3 == 2);
        plat->SetKey(Key::Z, (f / 5) % 2 == 0);
    }
    std::vector<fs::path> KeptIn(const fs::path& dir) {
        std::vector<fs::path> v;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file()) v.push_back(e.path());
        return v;
    }
    QAction* Item(const char* name) { return win().findChild<QAction*>(name); }
    std::unique_ptr<DesktopPractice> practice;
};

TEST_F(PracticeDesktop, TheMenuItemOpensTheDialogAndItsChoiceIsPlayedAndRecordedApart) {
    QAction* item = Item("mnuPractice");
    ASSERT_NE(item, nullptr);
    kv::test::WhenModal([](QWidget* w) {
        auto* d = qobject_cast<PracticeDialog*>(w);
        ASSERT_NE(d, nullptr);
        d->stage->setCurrentIndex(2);
        d->lap->setValue(2);
        d->difficulty->setCurrentIndex(0);
        d->shield->setValue(30);
        d->shot->setCurrentIndex(1);
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    item->trigger();
    ASSERT_TRUE(Practicing());
    EXPECT_EQ(world.StageNo, 3);
    EXPECT_EQ(world.LoopCount, 1);
    EXPECT_EQ(world.Shield, 30);
    EXPECT_TRUE(Checked(Mnu::Easy));
    EXPECT_TRUE(Checked(Mnu::Manual));
    // No second game from the menu while this one runs.
    Frames(50);
    win().Menus().MenuOf(Mnu::Game)->aboutToShow();
    EXPECT_FALSE(item->isEnabled());
    MenuCommand(Mnu::Break);
    Frames(2);
    const fs::path folderOfGames = data / "korvane" / "replays";
    ASSERT_EQ(KeptIn(folderOfGames / "practice").size(), 1u);
    EXPECT_TRUE(KeptIn(folderOfGames).empty());
    EXPECT_EQ(kv::test::Slurp(KeptIn(folderOfGames / "practice")[0]).rfind("korvane-replay 3\n", 0), 0u);
    win().Menus().MenuOf(Mnu::Game)->aboutToShow();
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(PracticeDesktop, SavedStatesComeBackInTheirSlotsAndOnlyInPractice) {
    MenuCommand(Mnu::Start);
    Frames(10);
    practice->SaveState();
    EXPECT_FALSE(practice->SlotFilled(0));   // a game for the record keeps no state
    MenuCommand(Mnu::Break);

    ASSERT_TRUE(practice->Start(PracticeChoice{}));
    Frames(60);
    QTest::keyClick(&win(), Qt::Key_F4);   // slot 1, by its key
    ASSERT_TRUE(practice->SlotFilled(0));
    const uint64_t at60 = WorldChecksum();
    Frames(30);
    practice->NextSlot();
    practice->SaveState();
    const uint64_t at90 = WorldChecksum();
    Frames(25);
    practice->NextSlot();   // slot 3: empty
    practice->LoadState();
    EXPECT_NE(WorldChecksum(), at60);
    practice->NextSlot();   // back to slot 1
    practice->LoadState();
    EXPECT_EQ(WorldChecksum(), at60);
    Frames(30);
    EXPECT_EQ(WorldChecksum(), at90);   // the same thirty frames again
    // The replay of this practice game ended at the load.
    EXPECT_EQ(KeptIn(data / "korvane" / "replays" / "practice").size(), 1u);

    // Back at the title, a state takes the practice game up again.
    MenuCommand(Mnu::Break);
    ASSERT_FALSE(Practicing());
    practice->NextSlot();
    practice->NextSlot();   // slot 3: still empty
    practice->NextSlot();
    practice->NextSlot();   // slot 2
    practice->LoadState();
    EXPECT_TRUE(Practicing());
    EXPECT_EQ(WorldChecksum(), at90);
}

TEST_F(PracticeDesktop, ASavedStateIsThereInTheNextRunAndADamagedOneIsRefused) {
    const fs::path states = data / "states";
    practice = std::make_unique<DesktopPractice>(*plat, *replays, states.string());
    ASSERT_TRUE(practice->Start(PracticeChoice{}));
    Frames(70);
    practice->SaveState();
    ASSERT_TRUE(fs::is_regular_file(states / "slot1.kvs"));
    const uint64_t saved = WorldChecksum();
    MenuCommand(Mnu::Break);
    kv::test::Spit(states / "slot2.kvs", "not a saved state\n");

    // The next run, at its title.
    practice = std::make_unique<DesktopPractice>(*plat, *replays, states.string());
    ASSERT_FALSE(practice->SlotFilled(0));
    practice->NextSlot();
    const uint64_t title = WorldChecksum();
    practice->LoadState();   // slot 2: damaged
    EXPECT_FALSE(Practicing());
    EXPECT_EQ(WorldChecksum(), title);
    practice->NextSlot();
    practice->NextSlot();   // slot 1
    practice->LoadState();
    EXPECT_TRUE(Practicing());
    EXPECT_EQ(WorldChecksum(), saved);
}

TEST_F(PracticeDesktop, RewindRunsBackFrameByFrameAndPlayingOnAgainGivesTheSameGame) {
    ASSERT_TRUE(practice->Start(PracticeChoice{}));
    std::vector<uint64_t> sums;   // sums[f]: after frame f
    for (int f = 0; f < 150; ++f) {
        InputFor(f);
        Frames(1);
        sums.push_back(WorldChecksum());
    }
    plat->ReleaseAllKeys();
    // Each frame back shows the frame before by running it again from the
    // state before that: the game then stands one frame further back still.
    QTest::keyPress(&win(), Qt::Key_Backspace);
    ASSERT_TRUE(practice->Rewinding());
    EXPECT_EQ(WorldChecksum(), sums[147]);
    for (int back = 1; back <= 40; ++back) {
        Frames(1);
        ASSERT_EQ(WorldChecksum(), sums[147 - back]) << back;
    }
    QTest::keyRelease(&win(), Qt::Key_Backspace);
    EXPECT_FALSE(practice->Rewinding());
    Frames(1);   // the frame set up when the key went up runs as ever
    ASSERT_EQ(WorldChecksum(), sums[108]);
    for (int f = 109; f < 150; ++f) {
        InputFor(f);
        Frames(1);
        ASSERT_EQ(WorldChecksum(), sums[f]) << f;
    }
}

TEST_F(PracticeDesktop, RewindStopsPausedAtTheOldestFrameKept) {
    ASSERT_TRUE(practice->Start(PracticeChoice{}));
    std::vector<uint64_t> sums;
    for (int f = 0; f < 12; ++f) {
        InputFor(f);
        Frames(1);
        sums.push_back(WorldChecksum());
    }
    plat->ReleaseAllKeys();
    practice->SetRewinding(true);
    // The frames kept run out: the game waits, paused, at the oldest one.
    bool checked = false;
    QTimer::singleShot(300, [&] {
        checked = true;
        EXPECT_TRUE(Checked(Mnu::Pause));
        EXPECT_FALSE(practice->Rewinding());
        EXPECT_LE(practice->FramesBack(), 1);
        EXPECT_EQ(WorldChecksum(), sums[practice->FramesBack()]);
        SetChecked(Mnu::Pause, false);
    });
    Frames(12);
    EXPECT_TRUE(checked);
}

TEST_F(PracticeDesktop, FrameStepRunsOneFrameWhilePaused) {
    ASSERT_TRUE(practice->Start(PracticeChoice{}));
    Frames(3);
    const int16_t timer = world.ModeTimer;   // the stage intro counts its frames
    MenuCommand(Mnu::Pause);
    practice->FrameStep();
    // The frame runs, is shown, and the game pauses again: unpaused here only to end the test's frame.
    QTimer::singleShot(200, [] {
        EXPECT_TRUE(Checked(Mnu::Pause));
        SetChecked(Mnu::Pause, false);
    });
    Frames(1);
    EXPECT_EQ(world.ModeTimer, timer + 1);

    // A game for the record has no frame step.
    MenuCommand(Mnu::Break);
    MenuCommand(Mnu::Start);
    MenuCommand(Mnu::Pause);
    practice->FrameStep();
    EXPECT_TRUE(Checked(Mnu::Pause));
}

TEST_F(PracticeDesktop, PaceAndOverlaysWorkInPracticeOnlyAndThePaceEndsWithIt) {
    practice->ToggleHitBoxes();
    practice->ToggleInputDisplay();
    MenuCommand(Mnu::Start);
    Frames(2);
    practice->Slower();
    EXPECT_EQ(plat->FramePace(), Pace::Normal);
    EXPECT_FALSE(practice->Overlays().Any());
    MenuCommand(Mnu::Break);

    ASSERT_TRUE(practice->Start(PracticeChoice{}));
    EXPECT_TRUE(practice->Overlays().hitBoxes);
    EXPECT_TRUE(practice->Overlays().input);
    practice->Slower();
    EXPECT_EQ(plat->FramePace(), Pace::Half);
    EXPECT_EQ(plat->FramePeriod(), 102u);
    MenuCommand(Mnu::Break);
    Frames(1);
    EXPECT_EQ(plat->FramePace(), Pace::Normal);
    EXPECT_FALSE(practice->Overlays().Any());
}

TEST(PracticePace, TheKeysStepThroughThePacesAndEachHasItsPeriod) {
    struct Case { Pace pace; uint32_t period; Pace slower, faster; };
    const Case cases[] = {
        {Pace::Quarter, 204, Pace::Normal, Pace::Double},   {Pace::Half, 102, Pace::Quarter, Pace::Double},
        {Pace::Normal, 51, Pace::Half, Pace::Double},       {Pace::Double, 25, Pace::Half, Pace::Quadruple},
        {Pace::Quadruple, 12, Pace::Half, Pace::Unlimited}, {Pace::Unlimited, 0, Pace::Half, Pace::Normal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeriodOf(c.pace), c.period) << PaceName(c.pace).toStdString();
        EXPECT_EQ(NextSlower(c.pace), c.slower) << PaceName(c.pace).toStdString();
        EXPECT_EQ(NextFaster(c.pace), c.faster) << PaceName(c.pace).toStdString();
    }
}

// Slow motion and fast forward change the wait between frames, nothing else.
TEST_F(PracticeDesktop, APacedGameIsTheSameGame) {
    MenuCommand(Mnu::Nowait);   // the pace, not no-wait, sets the wait here
    auto run = [this](Pace pace) {
        ResetProgramState();
        practice.reset();
        replays.reset();
        plat = std::make_unique<QtPlatform>(folder.string());
        SetPlatform(plat.get());
        StartUp(3);
        world.GameMode = Title;
        replays = std::make_unique<DesktopReplays>(DesktopReplays::DefaultFolder());
        practice = std::make_unique<DesktopPractice>(*plat, *replays);
        EXPECT_TRUE(practice->Start(PracticeChoice{}));
        plat->SetFramePace(pace);
        for (int f = 0; f < 8; ++f) {
            InputFor(f);
            Frames(1);
        }
        EXPECT_EQ(plat->FramePace(), pace);
        return WorldChecksum();
    };
    const uint64_t slow = run(Pace::Quarter);
    EXPECT_EQ(run(Pace::Unlimited), slow);
}

} // namespace
