// The program state outside the World has one reset: whatever the game left
// in it, ResetProgramState() leaves exactly what a fresh ProgramState holds.
#include <gtest/gtest.h>

#include "core/files.h"
#include "core/menu.h"
#include "core/program_state.h"
#include "core/rnd.h"
#include "core/stage_source.h"
#include "enemy/catalogue.h"
#include "enemy/table.h"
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
    SetUserStageFolder(folder.string());
    SetQuickPlayScript("quick.scb");
    UseHighScoresOf(StageSource::UserStages);
    OverrideBehaviour(6, StandIn);
    ChooseDigestStageForRun(3);
    // And the parts no setter reaches from here.
    programState.frameLoop = {12345, true, 7};
    programState.startUp.shuttingDown = true;
    ASSERT_FALSE(programState == ProgramState{});

    ResetProgramState();

    const ProgramState fresh;
    EXPECT_TRUE(programState.rnd == fresh.rnd);
    EXPECT_TRUE(programState.menus == fresh.menus);
    EXPECT_TRUE(programState.files == fresh.files);
    EXPECT_TRUE(programState.stages == fresh.stages);
    EXPECT_TRUE(programState.frameLoop == fresh.frameLoop);
    EXPECT_TRUE(programState.enemies == fresh.enemies);
    EXPECT_TRUE(programState.startUp == fresh.startUp);
    // The whole, so that a member added without a group above is still compared.
    EXPECT_TRUE(programState == fresh);
    // The file was closed, not just forgotten, and the menus read as at first.
    EXPECT_FALSE(IsOpen(n));
    EXPECT_TRUE(Checked(Mnu::Music));
    EXPECT_EQ(BehaviourOf(6), KindOf(6)->Run);
}

} // namespace
