// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the frame loop: six stages, each boss after its
// warning, the final blast and the ending, and round again with the score
// kept; digest play of one stage and its prompt. The test keeps the ship
// alive and brings each boss down with one shot, so it is about the course
// of the game, not the fights.
#include <algorithm>
#include <string>
#include <vector>

#include "base/menu.h"
#include "base/seam/platform.h"
#include "base/world.h"
#include "game/score.h"
#include "support/fixture.h"

namespace kv {
namespace {

class WholeGameTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetChecked(Mnu::Music, true);
        for (const char* tune : {"clear.mid", "ending.mid", "boss.mid"}) test::WriteFile(folder / tune, "MThd");
        // Each stage: a warning, then its boss, then wait for it to fall.
        for (int s = 1; s <= 6; ++s) Script(s, "warning\r\nboss " + std::to_string(s - 1) + "\r\nwait -1\r\n");
    }

    // One frame with the ship kept alive and the boss, once in reach, shot down.
    void Step() {
        world.Shield = 100;
        if (world.MyHit < 0) world.MyHit = 0;
        ShootTheBoss();
        Frames(1);
    }
    void ShootTheBoss() {
        World& w = world;
        if (w.GameMode != Play || w.BossSlot < 0 || w.WarnTimer < 0) { bossFrames = 0; return; }
        Enemy& b = w.Enemies[w.BossSlot];
        if (b.Life <= 0) return;
        // A boss that stays out of reach (above the playfield, or with no
        // width yet) is brought into reach after a while.
        if (b.W < 1 || b.Y + b.H - 8 < -15) {
            if (++bossFrames > 200) {
                b.Y = std::max<int16_t>(b.Y, 0);
                b.W = std::max<int16_t>(b.W, 16);
            }
            return;
        }
        b.Life = 1;
        Mytama& m = w.Mytamas[0];
        m.X = static_cast<int16_t>(b.X + b.W / 2 - 4);
        m.Y = std::max<int16_t>(b.Y, -15);
    }
    template <typename P> bool StepUntil(P pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    bool Played(const std::string& tune) const {
        std::string cmd = "play " + (folder / tune).string();
        return std::find(plat->mci.begin(), plat->mci.end(), cmd) != plat->mci.end();
    }
    int LiveEntamas() const {
        int n = 0;
        for (const Entama& e : world.Entamas) n += e.Frame >= 0;
        return n;
    }

    int bossFrames = 0;
};

TEST_F(WholeGameTest, SixStagesTheFinalBlastTheEndingAndRoundAgain) {
    plat->QueueMenu(plat->Frame(), Mnu::Start);
    Frames(1);
    ASSERT_EQ(world.GameMode, StageIntro);
    ASSERT_EQ(world.StageNo, 1);

    for (int16_t stage = 1; stage <= 6; ++stage) {
        ASSERT_EQ(world.StageNo, stage);
        ASSERT_TRUE(StepUntil([] { return world.GameMode == Play; }, 60)) << "stage " << stage;
        ASSERT_TRUE(StepUntil([] { return world.BossSlot >= 0; }, 100)) << "no boss on stage " << stage;
        EXPECT_EQ(world.Enemies[world.BossSlot].Kind, 127 + stage);
        ASSERT_TRUE(StepUntil([] { return world.GameMode == StageResults; }, 1500)) << "stage " << stage;
        EXPECT_GT(world.FrameStatics.ShotBonus, 0);
        plat->mci.clear();
        ASSERT_TRUE(StepUntil([] { return world.GameMode != StageResults; }, 140)) << "stage " << stage;
        EXPECT_EQ(Played("ending.mid"), stage == 6) << "stage " << stage;
        EXPECT_EQ(Played("clear.mid"), stage != 6) << "stage " << stage;
        if (stage < 6) {
            EXPECT_EQ(world.GameMode, StageIntro);
            EXPECT_EQ(world.Shield, 100);
        }
    }

    // The final blast: StageNo stays past the last stage until the restart.
    ASSERT_EQ(world.GameMode, FinalBlast);
    EXPECT_EQ(world.StageNo, 7);
    EXPECT_EQ(LiveEntamas(), 0);
    ASSERT_GE(world.BossSlot, 0);
    const Enemy boss = world.Enemies[world.BossSlot];
    ASSERT_TRUE(StepUntil([] { return world.ModeTimer == 120; }, 130));
    bool below = boss.Y + 80 >= 461 * 0.7;   // nothing is fired from the lowest 30 %
    EXPECT_EQ(LiveEntamas(), below ? 0 : 80);
    ASSERT_TRUE(StepUntil([] { return world.GameMode == Ending; }, 130));
    EXPECT_EQ(world.ModeTimer, 0);
    EXPECT_TRUE(plat->boxes.empty());

    // The ending runs 901 frames, then stage 1 again with the score kept.
    int32_t score = world.Score;
    EXPECT_GT(score, 0);
    ASSERT_TRUE(StepUntil([] { return world.GameMode != Ending; }, 905));
    EXPECT_EQ(world.GameMode, StageIntro);
    EXPECT_EQ(world.StageNo, 1);
    EXPECT_EQ(world.Score, score);
    EXPECT_EQ(world.Shield, 100);
    EXPECT_EQ(world.LoopCount, 1);
    EXPECT_FALSE(Enabled(Mnu::Start));   // the menus stay locked: the game goes on
    EXPECT_EQ(CurrentHiScore(), score);

    // Later endings count the rounds 2, 3, then 5 and it stays there.
    for (int16_t expected : {int16_t{2}, int16_t{3}, int16_t{5}, int16_t{5}}) {
        world.GameMode = Ending;
        world.ModeTimer = 899;
        Step();
        EXPECT_EQ(world.GameMode, Ending);
        Step();
        EXPECT_EQ(world.GameMode, StageIntro);
        EXPECT_EQ(world.LoopCount, expected);
        EXPECT_EQ(world.StageNo, 1);
        EXPECT_EQ(world.Score, score);
    }
}

TEST_F(WholeGameTest, DigestPlayPlaysOneStageThenAsks) {
    struct Case { Answer answer; int16_t mode, digest, stage; };
    const Case cases[] = {
        {Answer::No, Title, 0, 6},          // back to the title, digest play off
        {Answer::Yes, StageIntro, 1, 6},    // the same stage once more from a score of 0
    };
    for (const Case& c : cases) {
        settings.flgDigest = 1;
        settings.DigestStage = 5;
        plat->QueueMenu(plat->Frame(), Mnu::Start);
        Frames(1);
        ASSERT_EQ(world.GameMode, StageIntro);
        ASSERT_EQ(world.StageNo, 6);
        ASSERT_TRUE(StepUntil([] { return world.GameMode == StageResults; }, 1500));
        plat->mci.clear();
        plat->boxes.clear();
        plat->QueueAnswer(c.answer);
        ASSERT_TRUE(StepUntil([] { return world.GameMode != StageResults; }, 140));
        EXPECT_TRUE(Played("clear.mid"));
        EXPECT_FALSE(Played("ending.mid"));
        ASSERT_EQ(plat->boxes.size(), 1u);
        EXPECT_EQ(plat->boxes[0].title, "Korvane(仮) : ﾀﾞｲｼﾞｪｽﾄﾌﾟﾚｲ");
        EXPECT_EQ(world.GameMode, c.mode);
        EXPECT_EQ(settings.flgDigest, c.digest);
        EXPECT_EQ(world.StageNo, c.stage);
        if (c.answer == Answer::Yes) { EXPECT_EQ(world.Score, 0); }
        // Whatever the answer, no final blast follows.
        Step();
        EXPECT_NE(world.GameMode, FinalBlast);
        plat->QueueMenu(plat->Frame(), Mnu::Break);
        Frames(1);
    }
}

} // namespace
} // namespace kv
