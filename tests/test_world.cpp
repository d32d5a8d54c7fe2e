#include <gtest/gtest.h>

#include "core/world.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;

namespace {

class WorldReset : public GameTest {};

TEST_F(WorldReset, ClearsEveryPoolAndPutsTheShipBack) {
    World& w = world;
    w.MyX = 3; w.MyY = 4; w.MyBank = 12; w.MyHit = -5;
    for (auto& e : w.Enemies) e.Life = 9;
    for (auto& e : w.Entamas) e.Frame = 2;
    for (auto& b : w.Bombs) b.Frame = 1;
    for (auto& d : w.Dots) d.Life = 7;
    for (auto& l : w.Lasers) l.State = 4;
    for (auto& m : w.Mytamas) m.Y = 100;
    for (auto& s : w.SetnSlots) { s.Text[0] = 'x'; s.Text[1] = 0; s.Count = 3; s.Delay = 2; }
    w.BombNext = 5; w.DotNext = 6; w.EasySkip = 1; w.ShotWait = 3; w.FocusTimer = 2; w.WaitTimer = 9;
    w.WarnTimer = 20; w.BossSlot = 0;
    w.Score = 777; w.Shield = 40; w.StageNo = 3; w.LoopCount = 2; w.BossLife = 50;
    ResetWorld();
    EXPECT_EQ(w.MyX, 150); EXPECT_EQ(w.MyY, 397); EXPECT_EQ(w.MyBank, 4); EXPECT_EQ(w.MyHit, 0);
    for (auto& e : w.Enemies) EXPECT_EQ(e.Life, 0);
    for (auto& e : w.Entamas) EXPECT_EQ(e.Frame, -1);
    for (auto& b : w.Bombs) EXPECT_EQ(b.Frame, 9);
    for (auto& d : w.Dots) EXPECT_EQ(d.Life, 0);
    for (auto& l : w.Lasers) EXPECT_EQ(l.State, 0);
    for (auto& m : w.Mytamas) EXPECT_EQ(m.Y, -16);
    for (auto& s : w.SetnSlots) {
        EXPECT_STREQ(s.Text, "");
        EXPECT_EQ(s.Count, 3);   // count and delay are left as they are
        EXPECT_EQ(s.Delay, 2);
    }
    EXPECT_EQ(w.BombNext, 0); EXPECT_EQ(w.DotNext, 0); EXPECT_EQ(w.EasySkip, 0);
    EXPECT_EQ(w.ShotWait, 0); EXPECT_EQ(w.FocusTimer, 0); EXPECT_EQ(w.WaitTimer, 0);
    EXPECT_EQ(w.WarnTimer, 0);   // a running boss warning stops
    EXPECT_EQ(w.BossSlot, -1);
    // What carries over between stages is left alone.
    EXPECT_EQ(w.Score, 777); EXPECT_EQ(w.Shield, 40); EXPECT_EQ(w.StageNo, 3);
    EXPECT_EQ(w.LoopCount, 2); EXPECT_EQ(w.BossLife, 50);
}

TEST_F(WorldReset, ScrollSpeedFollowsTheStage) {
    const struct { int16_t stage, speed; } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 8}, {5, -1}, {6, -6}, {7, 3}};
    for (const auto& c : cases) {
        world.StageNo = c.stage;
        Form_Resize();
        EXPECT_EQ(world.ScrollSpeed, c.speed) << "stage " << c.stage;
    }
}

TEST_F(WorldReset, AllTwentyStarsAreReseededOnThePlayfield) {
    settings.scrStars = 0;
    for (auto& s : world.Stars) s = {-1, -1};
    Form_Resize();
    int moved = 0;
    for (const auto& s : world.Stars) {
        EXPECT_GE(s.X, 0); EXPECT_LE(s.X, 332);
        EXPECT_GE(s.Y, 0); EXPECT_LE(s.Y, 460);
        moved += s.X != -1;
    }
    EXPECT_EQ(moved, 20);
}

TEST_F(WorldReset, TheFirstFrameFindsTheStartUpValues) {
    EXPECT_EQ(world.StageNo, 0);
    EXPECT_EQ(world.ScrollSpeed, 3);
    EXPECT_EQ(world.Score, 0);
    EXPECT_EQ(world.Shield, 0);
    EXPECT_EQ(world.LoopCount, 0);
    EXPECT_EQ(world.ModeTimer, 0);
    EXPECT_EQ(world.BossSlot, -1);
    EXPECT_EQ(world.SoundOn, -1);
}

} // namespace
