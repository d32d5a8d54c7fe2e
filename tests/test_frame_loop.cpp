// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop's state machine driven through the headless platform.
#include <gtest/gtest.h>

#include <optional>

#include "base/files.h"
#include "base/menu.h"
#include "base/world.h"
#include "game/score.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;
using kv::test::WriteFile;

namespace {

// The game is run through whole frames, with menu commands and answers queued on the headless
// platform, and its mode is followed from title to intro, play and results, then to the next stage
// or, after the sixth, through the final blast and ending back to stage 1. SetUp writes six
// scripts that only wait, so a test ends a stage itself by setting WarnTimer. Timing is checked
// through ModeTimer and the platform's clock, and output through its logs of music commands,
// sounds, message boxes and captions.
class FrameLoop : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int s = 1; s <= 6; ++s) Script(s, "wait 32000\r\n");
    }
    // The command is queued for the current frame and one frame is run, so the new mode can be
    // checked on return.
    void Start() {
        plat->QueueMenu(plat->Frame(), Mnu::Start);
        Frames(1);
    }
    // Ends the running stage as a boss kill does.
    void KillBoss() { world.WarnTimer = -1; }
    // Must be called during Play. The limits of 60 and 140 leave slack over the 50 and 131 frames
    // the two waits take. The second wait stops as soon as the results end, whatever mode follows,
    // so callers can check where the game went.
    void ClearStage() {
        ASSERT_EQ(world.GameMode, Play);
        KillBoss();
        ASSERT_TRUE(RunUntil([] { return world.GameMode == StageResults; }, 60));
        ASSERT_TRUE(RunUntil([] { return world.GameMode != StageResults; }, 140));
    }
    // Counts exact matches of the whole play command, path included, so stops and other files do
    // not add to the number.
    int MusicPlays(const std::string& file) {
        int n = 0;
        for (const auto& c : plat->mci) n += c == "play " + folder.string() + "/" + file;
        return n;
    }
};

TEST_F(FrameLoop, StartEntersTheIntroAndPlayFollowsAfter41Frames) {
    Frames(3);
    Start();
    EXPECT_EQ(world.GameMode, StageIntro);
    EXPECT_EQ(world.StageNo, 1);
    EXPECT_EQ(world.Shield, 100);
    EXPECT_FALSE(Enabled(Mnu::Start));
    EXPECT_TRUE(Enabled(Mnu::Normal));
    EXPECT_FALSE(Enabled(Mnu::Easy));
    EXPECT_FALSE(Enabled(Mnu::Hard));
    EXPECT_EQ(MusicPlays("stage1.mid"), 0);   // no file: nothing is sent
    Frames(40);
    EXPECT_EQ(world.GameMode, StageIntro);
    Frames(1);
    EXPECT_EQ(world.GameMode, Play);
}

TEST_F(FrameLoop, StageEndCountdownRuns50FramesThenResultsThenNextStage) {
    Start();
    Frames(41);
    world.Shield = 70;
    KillBoss();
    // KillBoss leaves WarnTimer at -1 and each frame takes one off, so 49 frames reach -50 with
    // the game still in Play; the fiftieth switches to the results.
    Frames(49);
    EXPECT_EQ(world.GameMode, Play);
    EXPECT_EQ(world.WarnTimer, -50);
    Frames(1);
    EXPECT_EQ(world.GameMode, StageResults);
    EXPECT_EQ(world.ModeTimer, 0);
    Frames(130);
    EXPECT_EQ(world.GameMode, StageResults);
    Frames(1);
    EXPECT_EQ(world.GameMode, StageIntro);
    EXPECT_EQ(world.StageNo, 2);
    EXPECT_EQ(world.Shield, 100);   // 70 + 60, capped
}

TEST_F(FrameLoop, SixStagesLeadToTheFinalBlastAndTheEndingRestartsWithLoopCounts) {
    // The files must exist before the game asks for them, since no play command is sent for a
    // missing one and the counts at the end would stay 0.
    WriteFile(folder / "ending.mid", "x");
    WriteFile(folder / "clear.mid", "x");
    Start();
    // LoopCount goes from 3 straight to 5 and then stays there, so the fifth round checks the cap.
    const int16_t expectedLoops[] = {1, 2, 3, 5, 5};
    for (int16_t loops : expectedLoops) {
        for (int s = 1; s <= 6; ++s) {
            ASSERT_TRUE(RunUntil([] { return world.GameMode == Play; }, 50));
            ASSERT_EQ(world.StageNo, s);
            ClearStage();
        }
        EXPECT_EQ(world.GameMode, FinalBlast);
        EXPECT_EQ(world.StageNo, 7);
        for (const auto& e : world.Entamas) EXPECT_EQ(e.Frame, -1);
        ASSERT_TRUE(RunUntil([] { return world.GameMode == Ending; }, 241));
        ASSERT_TRUE(RunUntil([] { return world.GameMode != Ending; }, 902));
        EXPECT_EQ(world.GameMode, StageIntro);
        EXPECT_EQ(world.StageNo, 1);
        EXPECT_EQ(world.Shield, 100);
        EXPECT_EQ(world.LoopCount, loops);
        EXPECT_FALSE(Enabled(Mnu::Start));   // the menus stay locked
    }
    EXPECT_EQ(MusicPlays("ending.mid"), 5);
    // Five rounds of six stages give only 25 plays, not 30, because the sixth stage of a round
    // does not play this file.
    EXPECT_EQ(MusicPlays("clear.mid"), 25);
}

TEST_F(FrameLoop, EndingLastsUntilModeTimer901) {
    world.GameMode = Ending;
    world.ModeTimer = 0;
    world.StageNo = 7;
    Frames(900);
    EXPECT_EQ(world.GameMode, Ending);
    EXPECT_EQ(world.ModeTimer, 900);
    Frames(1);
    EXPECT_EQ(world.GameMode, StageIntro);
}

TEST_F(FrameLoop, FinalBlastTurnsIntoTheEndingAt240) {
    world.GameMode = FinalBlast;
    world.ModeTimer = 0;
    Frames(239);
    EXPECT_EQ(world.GameMode, FinalBlast);
    Frames(1);
    EXPECT_EQ(world.GameMode, Ending);
    EXPECT_EQ(world.ModeTimer, 0);
}

// An empty answer queues nothing, which leaves the box to its default. The stage is counted from 1
// here, while DigestStage counts from 0.
struct DigestCase { std::optional<Answer> answer; int16_t stage; GameModeValue mode; int16_t digestAfter; };
class DigestPlay : public FrameLoop, public ::testing::WithParamInterface<DigestCase> {};

TEST_P(DigestPlay, ResultsAskWhetherToPlayTheStageAgain) {
    const DigestCase c = GetParam();
    settings.flgDigest = 1;
    settings.DigestStage = static_cast<int16_t>(c.stage - 1);
    WriteFile(folder / "clear.mid", "x");
    WriteFile(folder / "ending.mid", "x");
    Start();
    EXPECT_EQ(world.StageNo, c.stage);
    ASSERT_TRUE(RunUntil([] { return world.GameMode == Play; }, 50));
    // A nonzero score makes its reset visible when the answer is Yes and the same stage starts
    // over.
    world.Score = 1234;
    if (c.answer) plat->QueueAnswer(*c.answer);
    ClearStage();
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].kind, BoxKind::Question);   // Yes and No, No the default
    EXPECT_EQ(world.GameMode, c.mode);
    EXPECT_EQ(settings.flgDigest, c.digestAfter);
    EXPECT_EQ(MusicPlays("clear.mid"), 1);   // also on stage 6: no ending music in digest play
    EXPECT_EQ(MusicPlays("ending.mid"), 0);
    if (c.mode == StageIntro) {
        EXPECT_EQ(world.StageNo, c.stage);
        EXPECT_EQ(world.Score, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DigestPlay,
                         ::testing::Values(DigestCase{Answer::Yes, 3, StageIntro, 1}, DigestCase{Answer::No, 3, Title, 0},
                                           DigestCase{std::nullopt, 2, Title, 0},   // nobody answers: No is the default
                                           DigestCase{Answer::Yes, 6, StageIntro, 1}, DigestCase{Answer::No, 6, Title, 0}));

TEST_F(FrameLoop, ResetWhilePausedResumesAtTheTitle) {
    Start();
    Frames(50);
    int before = plat->Frame();
    // Both commands are queued before the loop runs, because the pause is held inside a single
    // loop pass and the test gets no turn until something ends it.
    plat->QueueMenu(before, Mnu::Pause);
    plat->QueueMenu(before + 5, Mnu::Break);
    Frames(1);   // one loop pass: held in the pause until the reset arrives
    EXPECT_GE(plat->Frame(), before + 5);
    EXPECT_FALSE(Checked(Mnu::Pause));
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_EQ(world.ModeTimer, 0);
    EXPECT_TRUE(Enabled(Mnu::Start));
    Frames(3);
    EXPECT_EQ(world.ModeTimer, 4);   // frames run again
}

TEST_F(FrameLoop, PauseHoldsTheGameAndShowsTheFrameEvery50ms) {
    Start();
    Frames(5);   // still in the intro, where ModeTimer counts frames
    int16_t timer = world.ModeTimer;
    // Pause is a toggle: the command at f0 starts it and the one ten platform frames later ends
    // it, both within the single pass run below.
    int f0 = plat->Frame();
    plat->QueueMenu(f0, Mnu::Pause);
    plat->QueueMenu(f0 + 10, Mnu::Pause);
    std::vector<uint32_t> shown;
    plat->onPresent = [&](int) { shown.push_back(plat->Ticks()); };
    Frames(1);
    EXPECT_EQ(world.ModeTimer, timer + 1);   // the pause held the game after this frame's work
    // One ordinary showing of the frame plus ten during the pause. The first need not fall on a
    // multiple of 50 ms, so the loop below starts at index 1.
    ASSERT_EQ(shown.size(), 11u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i] % 50, 0u) << i;   // re-shown on multiples of 50 ms
    Frames(1);
    EXPECT_EQ(world.ModeTimer, timer + 2);
}

TEST_F(FrameLoop, TitleWrapsFrom240To1WithoutClosingFilesAgain) {
    Frames(1);
    EXPECT_EQ(world.ModeTimer, 2);
    ASSERT_TRUE(RunUntil([] { return world.ModeTimer == 240; }, 300));
    EXPECT_EQ(world.FrameStatics.TitleY, 121);   // the logo has risen to its place
    // The probe is opened at the end of one title cycle and must still be open in the next. The
    // timer wraps to 1, while a title newly entered begins at 0, so the two can be told apart.
    int16_t f = FreeFile();
    WriteFile(folder / "probe.txt", "x\n");
    ASSERT_TRUE(OpenForInput(f, (folder / "probe.txt").string()));
    Frames(1);
    EXPECT_EQ(world.ModeTimer, 1);
    Frames(60);
    EXPECT_TRUE(IsOpen(f));
    EXPECT_EQ(world.FrameStatics.TitleY, 166);   // set back during the logo zoom, not yet risen again
}

TEST_F(FrameLoop, GameOverShowsItsDisplayThenTheTitle) {
    WriteFile(folder / "gameover.mid", "x");
    Start();
    Frames(60);
    GameOver();
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_EQ(world.ModeTimer, -300);
    EXPECT_EQ(MusicPlays("gameover.mid"), 1);
    EXPECT_TRUE(Enabled(Mnu::Start));
    // The display is the title mode with a negative timer that gains one each frame, so -300
    // reaches 0 after 300 frames.
    Frames(300);
    EXPECT_EQ(world.ModeTimer, 0);
    Start();   // Start during the title works at once
    EXPECT_EQ(world.GameMode, StageIntro);
}

TEST_F(FrameLoop, StartDuringTheGameOverDisplayStartsAtOnce) {
    Start();
    GameOver();
    // Twenty frames in, the timer is at -280, well inside the display.
    Frames(20);
    Start();
    EXPECT_EQ(world.GameMode, StageIntro);
    EXPECT_EQ(world.StageNo, 1);
}

TEST_F(FrameLoop, MissingScriptSaysWhichFileAndStaysAtTheTitle) {
    std::filesystem::remove(folder / "stage1.scb");
    Start();
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_NE(plat->boxes[0].text.find("stage1.scb"), std::string::npos);
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_TRUE(Enabled(Mnu::Start));
    Frames(5);
    EXPECT_EQ(world.GameMode, Title);
}

TEST_F(FrameLoop, MissingScriptOfALaterStageReturnsToTheTitle) {
    std::filesystem::remove(folder / "stage2.scb");
    Start();
    ASSERT_TRUE(RunUntil([] { return world.GameMode == Play; }, 50));
    // The next script is looked for when the results end, so ClearStage still succeeds and returns
    // with the game already at the title.
    ClearStage();
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_EQ(plat->boxes.size(), 1u);
}

TEST_F(FrameLoop, FpsCaptionCountsOnlyWhileChecked) {
    MenuCommand(Mnu::Fps);
    Frames(25);   // 51 ms a frame: the caption changes once past 999 ms
    ASSERT_EQ(plat->captions.size(), 1u);
    EXPECT_EQ(plat->captions.back(), "Korvane(仮) [21fps]");   // frames 0..20 fall in the first second
    // The second count covers frames 21 to 40, since 20 * 51 = 1020 ms is the first multiple past
    // 999. The first count also included its starting frame, hence 21 and then 20.
    Frames(20);
    ASSERT_EQ(plat->captions.size(), 2u);
    EXPECT_EQ(plat->captions.back(), "Korvane(仮) [20fps]");
    // The counter is kept while the caption is off and goes on from the same number, rather than
    // from 0, when it is checked again.
    int16_t counted = world.FpsFrames;
    MenuCommand(Mnu::Fps);
    EXPECT_EQ(plat->captions.back(), "Korvane(仮)");
    Frames(10);
    EXPECT_EQ(world.FpsFrames, counted);
    MenuCommand(Mnu::Fps);
    Frames(1);
    EXPECT_EQ(world.FpsFrames, counted + 1);
}

TEST_F(FrameLoop, PacingGivesJustOver50msUnlessNoWait) {
    uint32_t t0 = plat->Ticks();
    Frames(10);
    // Ten frames of 51 ms: a frame ends only once more than 50 ms have passed. Without the wait
    // the headless clock does not move at all.
    EXPECT_EQ(plat->Ticks() - t0, 510u);
    MenuCommand(Mnu::Nowait);
    t0 = plat->Ticks();
    Frames(10);
    EXPECT_EQ(plat->Ticks() - t0, 0u);
}

TEST_F(FrameLoop, StageStartPlaysItsMusicAndChime) {
    WriteFile(folder / "stage1.mid", "x");
    Start();
    EXPECT_EQ(MusicPlays("stage1.mid"), 1);
    // Stops the test here if nothing was played, because back() on an empty list is undefined.
    ASSERT_FALSE(plat->sounds.empty());
    EXPECT_EQ(plat->sounds.back().id, 1004);
    MenuCommand(Mnu::Sound);   // effects off: no chime at the next start
    // The count is taken after effects are switched off, so neither the reset nor the second start
    // may add a sound.
    size_t n = plat->sounds.size();
    MenuCommand(Mnu::Break);
    Start();
    EXPECT_EQ(plat->sounds.size(), n);
}

} // namespace
