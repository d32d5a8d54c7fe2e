// SPDX-License-Identifier: GPL-3.0-or-later
// Stage authors: the user stage folder over the program folder, high scores
// kept apart for games with user stages, and quick play of one script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files.h"
#include "base/menu.h"
#include "base/stage_source.h"
#include "base/trace.h"
#include "base/world.h"
#include "game/score.h"
#include "shell/settings_file.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;
using kv::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF as it stands, so whole files can be compared with literals holding
// "\r\n". A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Records the script lines the game reads.
struct LineLog : Tracer {
    // Oldest first, and nothing here empties it between plays, so a test that plays twice must
    // look from the end.
    std::vector<std::string> lines;
    void Spawn(int, int, int, int, int) override {}
    void Kill(int, int, int32_t, int) override {}
    void Score(int32_t) override {}
    void Hit(int) override {}
    // Copied into a string of its own, since a string_view does not own its characters.
    void ScriptLine(std::string_view text) override { lines.emplace_back(text); }
};

// Fixture with a user stage folder inside the test's program folder. Start, ToPlay and EndStage
// drive one stage in that order; Restart breaks off the game and starts the program again.
class StageAuthors : public GameTest {
protected:
    void SetUp() override {
        // The base goes first: folder is needed for the path below it.
        GameTest::SetUp();
        user = folder / "user";
        fs::create_directories(user);
        SetUserStageFolder(user.string());
        tracer = &log;
    }
    void Start() {
        // Queued for the current frame, so the single frame run next is the one that takes it.
        plat->QueueMenu(plat->Frame(), Mnu::Start);
        Frames(1);
    }
    // An ASSERT in a helper leaves only the helper; the test itself runs on after the failure.
    void ToPlay() { ASSERT_TRUE(RunUntil([] { return world.GameMode == Play; }, 50)); Frames(1); }
    // The stage ends as after a boss kill, and the results run out.
    void EndStage() {
        world.WarnTimer = -1;
        ASSERT_TRUE(RunUntil([] { return world.GameMode == StageResults; }, 60));
        // The wait for StageResults has to come first: during play this condition already holds
        // and would return at once.
        ASSERT_TRUE(RunUntil([] { return world.GameMode != StageResults; }, 140));
    }
    // A new run of the program that keeps its settings files.
    void Restart() {
        MenuCommand(Mnu::Break);
        // Must be set before StartUp, which would otherwise not run on the files the test wrote.
        plat->keepSettings = true;
        StartUp(seed);
        world.GameMode = Title;
    }
    fs::path user;
    LineLog log;
};

TEST_F(StageAuthors, AUserFileWinsFileByFileAndAMissingOneFallsBack) {
    // The files hold dummy text, as only the chosen path is checked. Every case has its own name,
    // so no case leaves a file that changes another.
    struct Case { const char* name; bool inProgram, inUser; bool userWins; };
    const Case cases[] = {
        {"stage1.scb", true, true, true},
        {"stage2.scb", true, false, false},
        {"stage3.scb", false, true, true},
        {"boss.mid", true, true, true},
        {"clear.mid", true, false, false},
        {"kavrin.html", true, true, false},   // only stage scripts and tunes are an author's
    };
    for (const Case& c : cases) {
        if (c.inProgram) WriteFile(folder / c.name, "p");
        if (c.inUser) WriteFile(user / c.name, "u");
        std::string expected = (c.userWins ? user.string() + "/" : folder.string() + "/") + c.name;
        EXPECT_EQ(StageFilePath(c.name), expected) << c.name;
    }
    // An empty name turns the user folder off: user/stage1.scb is still on disk, yet the program's
    // file is chosen.
    SetUserStageFolder("");
    EXPECT_EQ(StageFilePath("stage1.scb"), folder.string() + "/stage1.scb");
}

TEST_F(StageAuthors, AGameReadsTheUserScriptAndTuneAndTheProgramFolderForTheRest) {
    Script(1, "set 0, 1, 1\r\nwait 5\r\n");
    Script(2, "set 0, 2, 2\r\nwait 5\r\n");
    // The values differ from those of the program's stage 1, so the first logged line tells which
    // file was read.
    WriteFile(user / "stage1.scb", "set 1, 9, 9\r\nwait 5\r\n");
    WriteFile(folder / "stage1.mid", "x");
    WriteFile(folder / "clear.mid", "x");
    WriteFile(user / "clear.mid", "x");
    Start();
    ToPlay();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0], "set 1, 9, 9");
    EndStage();
    EXPECT_EQ(world.StageNo, 2);
    ToPlay();
    EXPECT_EQ(log.lines.back(), "wait 5");
    // Stage 2's script has two lines and ends in the wait, so its set is the last but one.
    EXPECT_EQ(log.lines[log.lines.size() - 2], "set 0, 2, 2");
    auto played = [&](const fs::path& p) {
        return std::count(plat->mci.begin(), plat->mci.end(), "play " + p.string()) > 0;
    };
    EXPECT_TRUE(played(folder / "stage1.mid"));
    EXPECT_TRUE(played(user / "clear.mid"));
    EXPECT_FALSE(played(folder / "clear.mid"));
}

TEST_F(StageAuthors, HighScoresOfUserStageGamesAreKeptApartFromKavrinIni) {
    // The 13th value, 5000, is the normal high score; the test finds it again by its neighbours,
    // as in ",0,7000,0,".
    const std::string ini = "1740,1800,1,1,1,1,1,1,19,0,0,0,5000,0,3,2,1,0\r\n";
    WriteFile(folder / "kavrin.ini", ini);
    Script(1, "wait 32000\r\n");

    // The game's own stages: kavrin.ini's scores, and no second file.
    Restart();
    EXPECT_EQ(settings.HiScoreNormal, 5000);
    Start();
    AddScore(7000, 1);
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadAll(folder / "kavrin.ini").find(",0,7000,0,"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / kUserScoresFileName));

    // A user stage: its own scores, shown on the title; kavrin.ini's stay.
    MenuCommand(Mnu::Break);
    // Written between two games with no Restart, so Start itself has to notice the new stage and
    // switch the scores.
    WriteFile(user / "stage1.scb", "wait 32000\r\n");
    Start();
    EXPECT_EQ(LiveHighScores(), StageSource::UserStages);
    EXPECT_EQ(settings.HiScoreNormal, 0);
    AddScore(300, 1);
    // 300 is a record here although the game's own score is 7000, because each set is raised only
    // against itself.
    EXPECT_EQ(settings.HiScoreNormal, 300);
    ASSERT_TRUE(SaveSettings());
    // The live score is now 300, so saving must write the set-aside 7000 to kavrin.ini.
    EXPECT_NE(ReadAll(folder / "kavrin.ini").find(",0,7000,0,"), std::string::npos);
    EXPECT_EQ(ReadAll(folder / kUserScoresFileName), "easy=0\r\nnormal=300\r\nhard=0\r\n");

    // The next run starts with the user stages' scores live, kavrin.ini's kept.
    Restart();
    EXPECT_EQ(settings.HiScoreNormal, 300);
    EXPECT_EQ(HighScoresOf(StageSource::Game).Normal, 7000);
    // Without the user stage the game's own scores come back at the next start.
    fs::remove(user / "stage1.scb");
    Start();
    EXPECT_EQ(settings.HiScoreNormal, 7000);
}

TEST_F(StageAuthors, TheUserStageScoreFileReadsWhatItCanAndZeroForTheRest) {
    struct Case { const char* text; HighScoreSet expected; };
    // Expected values run easy, normal, hard. Lines may come in any order and end in LF alone; a
    // missing, unreadable or overflowing number gives 0, while -4 is kept.
    const Case cases[] = {
        {"easy=1\r\nnormal=2\r\nhard=3\r\n", {1, 2, 3}},
        {"hard=3\nnormal=2\n", {0, 2, 3}},
        {"easy=x\r\nnormal=99999999999\r\nhard=-4\r\n", {0, 0, -4}},
        {"\x01\x02garbage", {0, 0, 0}},
        {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        WriteFile(folder / kUserScoresFileName, c.text);
        EXPECT_EQ(ReadUserStageScores(folder.string()), c.expected) << c.text;
    }
}

TEST_F(StageAuthors, UserTunesAloneLeaveTheGameItsOwnHighScores) {
    WriteFile(user / "stage1.mid", "x");
    // A tune does not change what is scored, so only a stage script switches the source.
    EXPECT_EQ(CurrentStageSource(), StageSource::Game);
    EXPECT_EQ(StageSourceNote(), "");
    WriteFile(user / "stage4.scb", "wait 1\r\n");
    EXPECT_EQ(CurrentStageSource(), StageSource::UserStages);
    EXPECT_NE(StageSourceNote().find(user.string()), std::string::npos);
}

TEST_F(StageAuthors, QuickPlayLookComesFromTheFirstLineOnly) {
    struct Case { const char* text; int16_t look; };
    // Spaces around the semicolon and before the number are allowed. A number past 6, a capital S
    // or a comment on the second line gives look 1.
    const Case cases[] = {
        {"; stage 3\r\nwait 1\r\n", 3},
        {"  ;stage   6\nwait 1\n", 6},
        {"; stage 7\r\n", 1},
        {"; stage 12\r\n", 1},
        {"; Stage 3\r\n", 1},
        {"wait 1\r\n; stage 3\r\n", 1},
        {"", 1},
    };
    for (const Case& c : cases) {
        WriteFile(folder / "q.scb", c.text);
        EXPECT_EQ(QuickPlayLook((folder / "q.scb").string()), c.look) << c.text;
    }
    EXPECT_EQ(QuickPlayLook((folder / "none.scb").string()), 1);
}

TEST_F(StageAuthors, QuickPlayRunsTheScriptWithItsLookAndReturnsToTheTitle) {
    WriteFile(folder / "kavrin.ini", "1740,1800,1,1,1,1,1,1,19,0,0,0,5000,0,3,2,1,0\r\n");
    Script(3, "set 0, 3, 3\r\nwait 32000\r\n");
    const fs::path mine = folder / "mine.scb";
    WriteFile(mine, "; stage 3\r\nset 1, 50, 60\r\nwait 32000\r\n");
    // Set before Restart, so that the start-up already knows of quick play and shows 0, not the
    // 5000 in kavrin.ini.
    SetQuickPlayScript(mine.string());
    Restart();
    EXPECT_EQ(settings.HiScoreNormal, 0);   // quick play raises no saved score
    Start();
    EXPECT_EQ(world.StageNo, 3);
    ToPlay();
    EXPECT_EQ(log.lines.front(), "set 1, 50, 60");
    // 9000 would beat the saved 5000; the comparison of kavrin.ini at the end shows that it was
    // not kept.
    AddScore(9000, 1);
    EndStage();
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_TRUE(plat->boxes.empty());   // no digest prompt
    EXPECT_EQ(settings.flgDigest, 0);

    // Edit, save, F8, F2: the script is read afresh.
    WriteFile(mine, "; stage 3\r\nset 2, 70, 80\r\nwait 32000\r\n");
    Start();
    ToPlay();
    EXPECT_EQ(log.lines[log.lines.size() - 2], "set 2, 70, 80");
    MenuCommand(Mnu::Break);
    // No look line this time, so the stage falls back from 3 to 1.
    WriteFile(mine, "set 4, 10, 20\r\nwait 32000\r\n");
    Start();
    EXPECT_EQ(world.StageNo, 1);
    ToPlay();
    EXPECT_EQ(log.lines.back(), "wait 32000");
    EXPECT_EQ(log.lines[log.lines.size() - 2], "set 4, 10, 20");
    ASSERT_TRUE(SaveSettings());
    // Compared whole: saving during quick play must write back the 5000, not the 0 or 9000 seen
    // meanwhile.
    EXPECT_EQ(ReadAll(folder / "kavrin.ini"), "1740,1800,1,1,1,1,1,1,19,0,0,0,5000,0,3,2,1,0\r\n");
    EXPECT_FALSE(fs::exists(folder / kUserScoresFileName));
}

TEST_F(StageAuthors, AMissingQuickPlayScriptIsNamedAndTheGameStaysAtTheTitle) {
    SetQuickPlayScript((folder / "gone.scb").string());
    Start();
    // ASSERT rather than EXPECT, because the next check indexes the first box.
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_NE(plat->boxes[0].text.find("gone.scb"), std::string::npos);
    EXPECT_EQ(world.GameMode, Title);
}

} // namespace
