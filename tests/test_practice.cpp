// SPDX-License-Identifier: GPL-3.0-or-later
// Practice games: their start, that they stay off the record, and their
// replays, which are marked as practice and play back from the same start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/game_texts.h"
#include "base/program_state.h"
#include "base/replay_format.h"
#include "base/seam/host.h"
#include "game/frame_loop.h"
#include "platform/headless/autopilot.h"
#include "play/player/score_line.h"
#include "shell/practice.h"
#include "shell/replay_session.h"
#include "shell/settings_file.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;

namespace {

// Starts practice games with StartPractice() and follows them through play, scoring, death, Break
// and replay, checking that Practicing() is on only while one runs. The choice made for a practice
// reaches the world, the menu checks and the score line, while high scores and the settings file
// stay as they were. Stage files must exist before a game can start, so SetUp() writes them first.
// The replay tests hang a recorder or player on the frame loop with SetTap(), and TearDown() takes
// it off again.
class Practice : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStages();
    }
    void TearDown() override {
        SetTap(nullptr);
        GameTest::TearDown();
    }
    // Stage, lap, shield and difficulty all differ from what a plain Start gives here (stage 1,
    // loop count 0, shield 100, Normal), so a choice that was ignored shows up in the checks. Lap
    // 2 means LoopCount 1, and difficulty 2 is Hard.
    static PracticeChoice Stage3Lap2() {
        PracticeChoice c;
        c.stage = 3;
        c.lap = 2;
        c.difficulty = 2;
        c.shield = 40;
        c.manualShot = true;
        return c;
    }
};

TEST(PracticeLaps, EachLapPlaysWithTheLoopCountTheEndingsGiveIt) {
    const int16_t loopCounts[] = {0, 1, 2, 3, 5};   // lap 1..5: the fourth ending gives 5, not 4
    for (int16_t lap = 1; lap <= 5; ++lap) EXPECT_EQ(LoopCountForLap(lap), loopCounts[lap - 1]) << lap;
}

TEST(PracticeChoiceRanges, EveryValueIsHeldToItsRange) {
    struct Case { PracticeChoice in, out; };
    // One case below the ranges, one above and one inside: stage 1 to 6, lap 1 to 5, difficulty 0
    // to 2, shield 1 to 100. A shield of 0 becomes 1, while the shot mode passes through
    // unchanged.
    const Case cases[] = {
        {{0, 0, -1, 0, false}, {1, 1, 0, 1, false}},
        {{7, 6, 3, 101, true}, {6, 5, 2, 100, true}},
        {{4, 3, 1, 55, false}, {4, 3, 1, 55, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(Held(c.in), c.out) << c.in.stage;
}

TEST_F(Practice, StartsAtTheChosenStageLapShieldDifficultyAndShotMode) {
    ASSERT_TRUE(StartPractice(Stage3Lap2()));
    EXPECT_TRUE(Practicing());
    EXPECT_EQ(world.GameMode, StageIntro);
    EXPECT_EQ(world.StageNo, 3);
    EXPECT_EQ(world.LoopCount, 1);
    EXPECT_EQ(world.Shield, 40);
    EXPECT_EQ(world.Score, 0);
    EXPECT_TRUE(Checked(Mnu::Hard));
    EXPECT_TRUE(Checked(Mnu::Manual));
    EXPECT_EQ(scoreLine.lblLevel, "H");
    EXPECT_EQ(scoreLine.lblShotmode, "M");
    EXPECT_EQ(scoreLine.lblPlus, TextOf(Text::Practice));
    Frames(60);
    EXPECT_EQ(world.GameMode, Play);
    EXPECT_EQ(world.StageNo, 3);
}

TEST_F(Practice, TheDigestChoiceDoesNotTakeOverThePracticeStage) {
    settings.flgDigest = 1;
    // Differs from the practice stage, so a start that followed the digest would show 4 instead of
    // 3.
    settings.DigestStage = 4;
    ASSERT_TRUE(StartPractice(Stage3Lap2()));
    EXPECT_EQ(world.StageNo, 3);
}

TEST_F(Practice, RaisesNoHighScoreWhileAGameForTheRecordDoes) {
    settings.HiScoreEasy = 1, settings.HiScoreNormal = 2, settings.HiScoreHard = 3;
    ASSERT_TRUE(StartPractice(Stage3Lap2()));
    AddScore(5000, 5);
    EXPECT_EQ(world.Score, 25000);
    EXPECT_EQ(settings.HiScoreHard, 3);
    // An increment shows as ever; the word comes back once none is shown.
    EXPECT_EQ(scoreLine.lblPlus, " 5000x5");
    AddScore(10, 1);
    EXPECT_EQ(scoreLine.lblPlus, TextOf(Text::Practice));
    MenuCommand(Mnu::Break);
    EXPECT_FALSE(Practicing());
    // The next Start is a game for the record again, from stage 1 as ever.
    MenuCommand(Mnu::Start);
    EXPECT_EQ(world.StageNo, 1);
    EXPECT_EQ(world.Shield, 100);
    EXPECT_EQ(world.LoopCount, 0);
    AddScore(10, 1);
    // Hard is still chosen from the practice, so it is the hard score of 3 that these 10 points
    // beat.
    EXPECT_EQ(settings.HiScoreHard, 10);
    EXPECT_TRUE(scoreLine.lblPlus.empty());
}

TEST_F(Practice, ThePracticeScoreReachesNeitherScoreFile) {
    plat->keepSettings = true;
    settings.HiScoreNormal = 700;
    SaveSettings();
    std::string before;
    ASSERT_TRUE(TheHost().ReadFile((folder / kSettingsFileName).string(), before, 4096));
    PracticeChoice c;
    ASSERT_TRUE(StartPractice(c));
    // Adds 500000 points, far above the 700 on file, so a leak into the high score could not go
    // unnoticed.
    AddScore(100000, 5);
    SaveSettings();   // the program ending in the middle of the practice game
    std::string after;
    ASSERT_TRUE(TheHost().ReadFile((folder / kSettingsFileName).string(), after, 4096));
    EXPECT_EQ(ParseSettingsLine(after).HiScoreNormal, 700);
    EXPECT_EQ(after, before);
}

TEST_F(Practice, ADyingShipEndsThePracticeAtTheGameOverDisplay) {
    PracticeChoice c;
    c.shield = 1;
    ASSERT_TRUE(StartPractice(c));
    world.Shield = -1;
    world.MyHit = 16;   // as a fatal hit leaves it
    ASSERT_TRUE(RunUntil([] { return world.GameMode == Title; }, 400));
    EXPECT_FALSE(Practicing());
    // Break also leads to Title, so the mode alone would not show that the game-over display was
    // reached.
    EXPECT_LT(world.ModeTimer, 0);
}

TEST_F(Practice, IsRefusedWhileAGameIsPlayedAndWhenTheStageIsMissing) {
    MenuCommand(Mnu::Start);
    Frames(5);
    EXPECT_FALSE(StartPractice(Stage3Lap2()));
    EXPECT_FALSE(Practicing());
    EXPECT_EQ(world.StageNo, 1);
    EXPECT_TRUE(Checked(Mnu::Normal));   // nothing chosen for a practice that did not start

    // The running game has to end first, so that the missing stage file is the only reason left
    // for a refusal.
    MenuCommand(Mnu::Break);
    std::filesystem::remove(folder / "stage3.scb");
    EXPECT_FALSE(StartPractice(Stage3Lap2()));
    EXPECT_FALSE(Practicing());
    EXPECT_EQ(world.GameMode, Title);
}

TEST_F(Practice, GamesAreRecordedInTheirOwnFolder) {
    EXPECT_EQ(ReplayFolderForGame("/r"), "/r");
    ASSERT_TRUE(StartPractice(Stage3Lap2()));
    // The same argument gives another folder once a practice runs, so the answer depends on when
    // it is asked for.
    EXPECT_EQ(ReplayFolderForGame("/r"), "/r/practice");
    MenuCommand(Mnu::Break);
    EXPECT_EQ(ReplayFolderForGame("/r"), "/r");
}

// Appends to a string the test owns. The recorder owns the sink, so the text has to live outside
// it to be read after the recording, and must outlive it.
class StringSink : public ReplaySink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void Write(const char* d, size_t n) override { out_.append(d, n); }
private:
    std::string& out_;
};

TEST_F(Practice, AReplayIsMarkedAsPracticeAndPlaysBackFromTheSameStart) {
    std::string text;
    ReplayRecorder rec([&]() -> std::unique_ptr<ReplaySink> { return std::make_unique<StringSink>(text); });
    // Set before the start, so that the recorder sees the game begin and can write its header.
    SetTap(&rec);
    ASSERT_TRUE(StartPractice(Stage3Lap2()));
    for (int i = 0; i < 700; ++i) {
        plat->BeginFrame();
        // Runs between BeginFrame() and RunFrame(), so the keys it sets count for this same frame.
        Autopilot(*plat);
        RunFrame();
        plat->EndFrame();
    }
    rec.Stop();
    SetTap(nullptr);
    EXPECT_EQ(text.rfind("korvane-replay 3\n", 0), 0u);
    EXPECT_NE(text.find("\npractice 3 2 40\n"), std::string::npos);
    EXPECT_NE(text.find("\ndigest none\n"), std::string::npos);

    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(text, r, err)) << err;
    EXPECT_TRUE(r.header.practice.on);
    // Played back in a program that has just started, at other settings.
    ResetProgramState();
    // Assigning plat destroys the old platform, so SetPlatform() has to follow before anything
    // uses the platform again.
    plat = std::make_unique<HeadlessPlatform>(folder.string());
    SetPlatform(plat.get());
    StartUp(77);
    world.GameMode = Title;
    // Low enough that nearly any score would raise it, so the check at the end shows that a
    // played-back practice keeps off the record too.
    settings.HiScoreHard = 1;
    ReplayPlayer p(std::move(r));
    SetTap(&p);
    p.Begin();
    EXPECT_TRUE(Practicing());
    EXPECT_EQ(world.StageNo, 3);
    EXPECT_EQ(world.LoopCount, 1);
    // The frame limit ends a playback that never finishes; the outcome is then still Playing and
    // the next check fails.
    for (int i = 0; i < 2000 && p.outcome() == ReplayPlayer::Outcome::Playing; ++i) Frames(1);
    EXPECT_EQ(p.outcome(), ReplayPlayer::Outcome::Ok);
    EXPECT_EQ(settings.HiScoreHard, 1);
}

TEST(PracticeReplayHeader, ThePracticeLineIsReadInVersion3OnlyOnceAndInRange) {
    const std::string head =
        "game 1.1\nseed 5\ndraws 0\ndifficulty NORMAL\nshot AUTO\ndigest none\nstars 1 19\ndots 1\ngod 0\n";
    struct Case { std::string text; bool ok; const char* says; };
    const Case cases[] = {
        {"korvane-replay 3\n" + head + "practice 6 5 100\nplay\n", true, ""},
        {"korvane-replay 3\n" + head + "play\n", true, ""},
        {"korvane-replay 2\n" + head + "practice 3 2 40\nplay\n", false, "unknown header line"},
        {"korvane-replay 3\n" + head + "practice 0 2 40\nplay\n", false, "practice STAGE LAP SHIELD"},
        {"korvane-replay 3\n" + head + "practice 3 6 40\nplay\n", false, "practice STAGE LAP SHIELD"},
        {"korvane-replay 3\n" + head + "practice 3 2 0\nplay\n", false, "practice STAGE LAP SHIELD"},
        {"korvane-replay 3\n" + head + "practice 3 2\nplay\n", false, "practice STAGE LAP SHIELD"},
        {"korvane-replay 3\n" + head + "practice 3 2 40\npractice 3 2 40\nplay\n", false, "once"},
    };
    for (const Case& c : cases) {
        Replay r;
        std::string err;
        EXPECT_EQ(ParseReplay(c.text, r, err), c.ok) << c.text;
        if (!c.ok) EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(cases[0].text, r, err));
    // This text is a header and nothing more, so formatting what was parsed must return it
    // exactly, including the order of its lines.
    EXPECT_EQ(FormatReplayHeader(r.header), cases[0].text);
}

} // namespace
