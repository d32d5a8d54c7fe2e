// SPDX-License-Identifier: GPL-3.0-or-later
// The program state outside the World has one reset: whatever the game left
// in it, ResetProgramState() leaves exactly what a fresh ProgramState holds.
// And it is plain values: a copy of it is the running program's state, which
// an assignment puts back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/files.h"
#include "base/menu.h"
#include "base/program_state.h"
#include "base/rnd.h"
#include "base/stage_source.h"
#include "media/audio/audio.h"
#include "play/enemy/catalogue.h"
#include "play/enemy/table.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;

namespace {

class ProgramStateReset : public GameTest {};

int16_t StandIn(Enemy&) { return 0; }

TEST_F(ProgramStateReset, LeavesEveryMemberAsAFreshInstanceHasIt) {
    // Dirty it through the game's own calls: a started program, a few frames
    // of a game, and each part's setters.
    world.GameMode = Title;
    Frames(3);
    SeedRnd(77);
    Rnd();
    SetChecked(Mnu::Music, false);
    Script(1, "10\n");
    int16_t n = FreeFile();
    ASSERT_TRUE(OpenForInput(n, (folder / "stage1.scb").string()));
    char line[8];
    ASSERT_TRUE(LineInput(n, line, sizeof line));
    SetUserStageFolder(folder.string());
    SetQuickPlayScript("quick.scb");
    UseHighScoresOf(StageSource::UserStages);
    OverrideBehaviour(6, StandIn);
    ChooseDigestStageForRun(3);
    kv::test::WriteFile(folder / "stage1.mid", "MThd");
    PlayMusic((folder / "stage1.mid").string());
    ASSERT_FALSE(programState.music.file.empty());
    // And the parts no setter reaches from here.
    programState.frameClock.StampFps(12345);
    ASSERT_TRUE(programState.frameClock.PauseShowDue(700));
    programState.startUp.shuttingDown = true;
    ASSERT_FALSE(programState == ProgramState{});

    ResetProgramState();

    const ProgramState fresh;
    EXPECT_TRUE(programState.rnd == fresh.rnd);
    EXPECT_TRUE(programState.menus == fresh.menus);
    EXPECT_TRUE(programState.files == fresh.files);
    EXPECT_TRUE(programState.stages == fresh.stages);
    EXPECT_TRUE(programState.frameClock == fresh.frameClock);
    EXPECT_TRUE(programState.music == fresh.music);
    EXPECT_TRUE(programState.startUp == fresh.startUp);
    // The whole, so that a member added without a group above is still compared.
    EXPECT_TRUE(programState == fresh);
    // The file was closed, not just forgotten, the menus read as at first, and
    // the stand-in (kept apart from the program's state) is gone too.
    EXPECT_FALSE(IsOpen(n));
    EXPECT_TRUE(Checked(Mnu::Music));
    EXPECT_EQ(BehaviourOf(6), KindOf(6)->Run);
}

class ProgramStateCopy : public GameTest {
protected:
    std::string Line(int16_t n) {
        char buf[16];
        return LineInput(n, buf, sizeof buf) ? buf : "(end)";
    }
};

TEST_F(ProgramStateCopy, PutBackReadsTheScriptAndDrawsTheNumbersAgainFromTheSamePlace) {
    Script(1, "one\ntwo\nthree\n");
    const int16_t n = FreeFile();
    ASSERT_TRUE(OpenForInput(n, (folder / "stage1.scb").string()));
    SeedRnd(5);
    ASSERT_EQ(Line(n), "one");
    Rnd();

    const ProgramState kept = programState;
    const std::string next = Line(n);
    const double drawn = Rnd();
    ASSERT_EQ(next, "two");
    EXPECT_FALSE(programState == kept);

    programState = kept;
    EXPECT_EQ(Line(n), next);
    EXPECT_EQ(Rnd(), drawn);
    // The copy still held at its place reads on from there too, alternately
    // with the live state: each keeps its own place in the one file.
    ProgramState other = kept;
    EXPECT_EQ(Line(n), "three");
    std::swap(other, programState);
    EXPECT_EQ(Line(n), "two");
    std::swap(other, programState);
    EXPECT_EQ(Line(n), "(end)");
    EXPECT_TRUE(Eof(n));
}

TEST_F(ProgramStateCopy, WhoseScriptHasGoneReadsItsEnd) {
    Script(1, "one\ntwo\n");
    const int16_t n = FreeFile();
    ASSERT_TRUE(OpenForInput(n, (folder / "stage1.scb").string()));
    ASSERT_EQ(Line(n), "one");
    const ProgramState kept = programState;
    ASSERT_EQ(Line(n), "two");

    // Shorter than the copy's place, then gone altogether.
    Script(1, "o");
    programState = kept;
    EXPECT_TRUE(Eof(n));
    EXPECT_EQ(Line(n), "(end)");
    std::remove((folder / "stage1.scb").c_str());
    programState = kept;
    EXPECT_EQ(Line(n), "(end)");
    EXPECT_TRUE(IsOpen(n));   // still the stage's script number, read to its end
}

} // namespace
