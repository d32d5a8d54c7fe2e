// SPDX-License-Identifier: GPL-3.0-or-later
// A stage played through the frame loop: steer, shoot for points, lose shield,
// die into the game-over display, or bring down the boss and reach the results.
#include <string>

#include "base/menu.h"
#include "base/world.h"
#include "game/score.h"
#include "support/fixture.h"

namespace kv {
namespace {

class PlayThroughTest : public test::GameTest {
protected:
    void Start() {
        plat->QueueMenu(plat->Frame(), Mnu::Start);
        Frames(1);
        ASSERT_EQ(world.GameMode, StageIntro);
    }
    void Hold(Key k, bool down) { plat->PressKey(k, down); }
    // Steers the ship's centre under the lowest-numbered live, hittable enemy and fires.
    void AimAndFire() {
        Hold(Key::Z, true);
        int target = -1;
        for (const Enemy& e : world.Enemies)
            if (e.Life > 0 && e.W > 0 && e.Y + e.H >= 0) {
                target = e.X + e.W / 2;
                break;
            }
        int cx = world.MyX + 16;
        Hold(Key::Left, target >= 0 && target < cx - 2);
        Hold(Key::Right, target >= 0 && target > cx + 2);
    }
    // An enemy bullet resting on the ship's core.
    static void BulletOnTheShip() {
        Entama& b = world.Entamas[0];
        b = Entama{};
        b.X = (world.MyX + 12) * 10000;
        b.Y = (world.MyY + 12) * 10000;
        b.W = 8;
        b.H = 8;
        b.Frame = 0;
    }
};

TEST_F(PlayThroughTest, SteerAndShootForPoints) {
    Script(1, "set 0, 150, 100\nwait -1\n");
    Start();
    // The ship answers the keys already in the intro.
    Hold(Key::Left, true);
    Frames(5);
    Hold(Key::Left, false);
    EXPECT_EQ(world.MyX, 110);
    EXPECT_LT(world.MyBank, 6);
    ASSERT_TRUE(RunUntil([] { return world.GameMode == Play; }, 60));
    ASSERT_TRUE(RunUntil([this] { AimAndFire(); return world.KillCount >= 1; }, 400));
    EXPECT_GT(world.Score, 0);
    EXPECT_EQ(scoreLine.lblScore, std::string(9 - std::to_string(world.Score).size(), '0') + std::to_string(world.Score));
    EXPECT_EQ(CurrentHiScore(), world.Score);
}

TEST_F(PlayThroughTest, LoseShieldThenDieIntoTheGameOverDisplay) {
    test::WriteFile(folder / "gameover.mid", "MThd");
    Script(1, "wait -1\n");
    Start();
    ASSERT_TRUE(RunUntil([] { return world.GameMode == Play; }, 60));
    BulletOnTheShip();
    Frames(1);
    EXPECT_EQ(world.Shield, 92);
    EXPECT_EQ(world.MyHit, 15);   // set to 16 by the hit, one flash frame already shown
    ASSERT_TRUE(RunUntil([] { return world.MyHit == 0; }, 20));

    world.Shield = 4;
    BulletOnTheShip();
    Frames(1);
    EXPECT_EQ(world.Shield, -4);
    EXPECT_LT(world.MyHit, 0);
    ASSERT_TRUE(RunUntil([] { return world.GameMode == Title; }, 60));
    EXPECT_LT(world.ModeTimer, 0);
    EXPECT_EQ(plat->mci.back(), "play " + (folder / "gameover.mid").string());
    EXPECT_TRUE(Enabled(Mnu::Start));
}

TEST_F(PlayThroughTest, BringDownTheBossAndReachTheResults) {
    Script(1, "boss 0\nwait -1\n");
    Script(2, "wait -1\n");
    Start();
    ASSERT_TRUE(RunUntil([] { return world.GameMode == Play && world.BossSlot >= 0; }, 80));
    // Cut the boss's life short: the test is about the path, not the fight.
    Enemy& boss = world.Enemies[world.BossSlot];
    if (boss.Life > 3) boss.Life = 3;
    ASSERT_TRUE(RunUntil([this] {
        world.Shield = 100;   // whatever the boss fires, the ship holds out
        AimAndFire();
        return world.WarnTimer < 0;
    }, 2000));
    Hold(Key::Z, false);
    Hold(Key::Left, false);
    Hold(Key::Right, false);
    int32_t before = world.Score;
    ASSERT_TRUE(RunUntil([] { return world.GameMode == StageResults; }, 60));
    // The boss may bring parts of its own; the ratio is whatever the counts say.
    const FrameStaticsBlock& f = world.FrameStatics;
    EXPECT_GE(world.KillCount, 1);
    EXPECT_EQ(f.HitRatio, world.KillCount * 100 / world.SpawnCount);
    EXPECT_EQ(f.ShieldBonus, 30000);
    EXPECT_GT(f.ShotBonus, 0);
    EXPECT_EQ(world.Score, before + f.ShotBonus + f.ShieldBonus);
    EXPECT_EQ(scoreLine.lblPlus, " " + std::to_string(f.ShotBonus + f.ShieldBonus) + "x1");

    ASSERT_TRUE(RunUntil([] { return world.GameMode == StageIntro; }, 140));
    EXPECT_EQ(world.StageNo, 2);
    EXPECT_EQ(world.Shield, 100);
}

} // namespace
} // namespace kv
