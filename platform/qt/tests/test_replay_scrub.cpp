// SPDX-License-Identifier: GPL-3.0-or-later
// Scrubbing a replay in the desktop game: the controls under the window, a
// jump to any frame landing on the very state the replay had there, and
// taking a replay over as a practice game.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <filesystem>

#include "base/menu.h"
#include "base/program_state.h"
#include "base/replay_world.h"
#include "game/frame_loop.h"
#include "platform/qt/practice_desktop.h"
#include "platform/qt/replay_controls.h"
#include "platform/qt/replay_desktop.h"
#include "replay_fixture.h"

namespace kv::test {
int ChildMain(int, char**) { return -1; }
} // namespace kv::test

namespace {
using namespace kv;
namespace fs = std::filesystem;

class ReplayScrub : public kv::test::QtReplayGameTest {
protected:
    void SetUp() override {
        QtReplayGameTest::SetUp();
        practice = std::make_unique<DesktopPractice>(*plat, *replays);
        controls = std::make_unique<ReplayControls>(*plat, *replays, *practice);
    }
    void TearDown() override {
        controls.reset();
        practice.reset();
        QtReplayGameTest::TearDown();
    }
    std::vector<fs::path> Kept() {
        std::vector<fs::path> v;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(data / "korvane" / "replays", ec))
            if (e.is_regular_file()) v.push_back(e.path());
        return v;
    }
    // A recorded game of 400 frames, steering and firing, then its playback begun.
    void RecordAndPlay() {
        MenuCommand(Mnu::Start);
        for (int f = 0; f < 400; ++f) {
            plat->SetKey(Key::Left, (f / 9) % 3 == 0);
            plat->SetKey(Key::Right, (f / 9) % 3 == 2);
            plat->SetKey(Key::Z, (f / 4) % 2 == 0);
            Frames(1);
        }
        plat->ReleaseAllKeys();
        MenuCommand(Mnu::Break);
        Frames(1);
        ASSERT_EQ(Kept().size(), 1u);
        settings.HiScoreNormal = 5;
        replays->PlayFile(QString::fromStdString(Kept()[0].string()));
        ASSERT_TRUE(replays->Playing());
    }
    std::unique_ptr<DesktopPractice> practice;
    std::unique_ptr<ReplayControls> controls;
};

TEST_F(ReplayScrub, AJumpLandsOnTheStateTheReplayHadThereBackOrAhead) {
    RecordAndPlay();
    EXPECT_TRUE(controls->isVisible());
    EXPECT_EQ(controls->slider->maximum(), replays->Length());
    std::vector<uint64_t> sums;   // sums[f]: at the top of frame f
    for (int f = 0; f < 300; ++f) {
        sums.push_back(WorldChecksum());
        Frames(1);
    }
    EXPECT_EQ(controls->slider->value(), 300);
    EXPECT_EQ(controls->frame->text().toStdString(), "300 / " + std::to_string(replays->Length()));
    for (int to : {40, 0, 299, 150, 100, 250}) {
        controls->JumpTo(to);
        ASSERT_EQ(replays->Frame(), to);
        EXPECT_EQ(WorldChecksum(), sums[static_cast<size_t>(to)]) << to;
    }
    // A jump ahead of what has been played, then back to where it went.
    controls->JumpTo(350);
    EXPECT_EQ(replays->Frame(), 350);
    const uint64_t at350 = WorldChecksum();
    controls->JumpTo(120);
    Frames(230);
    EXPECT_EQ(WorldChecksum(), at350);
    EXPECT_TRUE(replays->Playing());
    MenuCommand(Mnu::Break);   // the player's own high score is theirs again
    EXPECT_FALSE(controls->isVisible());
    EXPECT_EQ(settings.HiScoreNormal, 5);
}

TEST_F(ReplayScrub, PausedAJumpShowsTheFrameAndStaysPaused) {
    RecordAndPlay();
    Frames(200);
    controls->pause->click();
    ASSERT_TRUE(Checked(Mnu::Pause));
    EXPECT_TRUE(controls->step->isEnabled());
    controls->JumpTo(80);
    // The frame before it runs once, shown; then the replay waits at 80.
    QTimer::singleShot(200, [this] {
        EXPECT_TRUE(Checked(Mnu::Pause));
        EXPECT_EQ(replays->Frame(), 80);
        SetChecked(Mnu::Pause, false);
    });
    Frames(1);
    EXPECT_EQ(replays->Frame(), 80);
}

TEST_F(ReplayScrub, TakingOverPlaysOnAsPracticeAndTheNextGameIsForTheRecordAgain) {
    RecordAndPlay();
    Frames(150);
    controls->faster->click();
    EXPECT_EQ(plat->FramePace(), Pace::Double);
    controls->takeOver->click();
    EXPECT_FALSE(replays->Playing());
    EXPECT_FALSE(controls->isVisible());
    ASSERT_TRUE(Practicing());
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane(仮)");
    // The player's keys steer now, and the score raises no high score.
    const int16_t x = world.MyX;
    const int32_t high = settings.HiScoreNormal;
    plat->SetKey(Key::Right, true);
    Frames(3);
    plat->SetKey(Key::Right, false);
    EXPECT_GT(world.MyX, x);
    AddScore(100000, 5);
    EXPECT_EQ(settings.HiScoreNormal, high);
    // Back at the title the taken-over game is over: a new game is recorded as ever.
    MenuCommand(Mnu::Break);
    Frames(2);
    EXPECT_FALSE(Practicing());
    EXPECT_EQ(plat->FramePace(), Pace::Normal);
    EXPECT_EQ(settings.HiScoreNormal, 5);
    MenuCommand(Mnu::Start);
    Frames(120);
    MenuCommand(Mnu::Break);
    Frames(1);
    EXPECT_EQ(Kept().size(), 2u);
}

} // namespace
