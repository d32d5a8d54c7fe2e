// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "base/world.h"
#include "media/render/effects.h"
#include "media/render/surface.h"
#include "play/enemy/bullets.h"
#include "play/enemy/explosions.h"
#include "play/enemy/lasers.h"
#include "play/enemy/spawn.h"
#include "play/enemy/table.h"
#include "play/player/ship.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;

namespace {

// Fills the playfield with live objects, resets it, and checks what is emptied, what returns to a
// start value and what carries over to the next stage. The busy field and the pixel count both
// work on the global world, and the count also blackens the shared Ksmap, so a reset must come
// between them to be measured. Two more tests call Form_Resize directly for the scroll speed and
// the stars, and the last reads the world as the fixture leaves it.
class WorldReset : public GameTest {
protected:
    // A stage in full swing: enemies, a boss warning, bullets, shots, a laser,
    // an explosion, sparks and a repeat slot, all on the field.
    static void Busy() {
        world.GameMode = Play;
        for (int16_t x : {40, 120, 200}) SpawnEnemy(0, x, 100);
        world.WarnTimer = 20;
        world.BossSlot = 0;
        world.BossLife = 50;
        for (auto& e : world.Entamas) e.Frame = -1;   // free, whoever set the field up
        FireEntama(150, 200, 90, 5, 0);
        AddMytama(0, -10, 150, 300);
        SpawnLaser(50, 50, 3, 3);
        AddBomb(100, 300, 0);
        AddDots(200, 200, 10);
        std::snprintf(world.SetnSlots[1].Text, sizeof world.SetnSlots[1].Text, "setn 0,10,10,3,5");
    }

    // Pixels one frame of the field's pools draws onto a black playfield
    // (stars off, no ship).
    static int DrawnPixels() {
        settings.dsflgStar = 0;
        // BLACKNESS ignores the source, so Ksmap can stand in for it. The playfield must be black
        // first, as any nonzero pixel counts as drawn.
        BitBlt(Ksmap, 0, 0, Ksmap.w, Ksmap.h, Ksmap, 0, 0, BLACKNESS);
        UpdateEnemies();
        UpdateEntamas();
        UpdateMytamas();
        UpdateLasersAimOnce();
        UpdateBombs();
        UpdateDots();
        return static_cast<int>(std::count_if(Ksmap.px.begin(), Ksmap.px.end(), [](uint8_t p) { return p != 0; }));
    }
};

TEST_F(WorldReset, NothingOfTheLastStageIsDrawnInTheNextFrame) {
    Busy();
    const World before = world;
    ASSERT_GT(DrawnPixels(), 0) << "the busy field draws nothing: the test shows nothing";
    // Drawing a frame also advances the pools, so the busy state is put back first; otherwise the
    // reset would start from a field already one frame older.
    world = before;
    ResetWorld();
    EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(WorldReset, TheNextSpawnsAndEffectsTakeTheFirstPlaces) {
    Busy();
    ResetWorld();
    SpawnEnemy(1, 10, 10);
    // Busy spawns only kind 0, so kind 1 in slot 0 can only be the enemy spawned after the reset.
    EXPECT_EQ(world.Enemies[0].Kind, 1);
    AddBomb(10, 10, 0);
    EXPECT_EQ(world.BombNext, 1);
    AddDots(10, 10, 1);
    EXPECT_EQ(world.DotNext, 1);
    FireEntama(150, 200, 90, 5, 0);
    // A Frame below 0 marks a free slot: the new bullet took slot 0 and slot 1 is still empty.
    EXPECT_GE(world.Entamas[0].Frame, 0);
    EXPECT_LT(world.Entamas[1].Frame, 0);
}

TEST_F(WorldReset, StopsABossWarningAndForgetsTheBoss) {
    Busy();
    ResetWorld();
    EXPECT_EQ(world.WarnTimer, 0);
    EXPECT_EQ(world.BossSlot, -1);
    EXPECT_STREQ(world.SetnSlots[1].Text, "");   // the script repeats nothing more
}

TEST_F(WorldReset, PutsTheShipBackAndKeepsWhatCarriesOverToTheNextStage) {
    Busy();
    world.MyX = 3; world.MyY = 4; world.MyBank = 12; world.MyHit = -5;
    world.Score = 777; world.Shield = 40; world.StageNo = 3; world.LoopCount = 2;
    ResetWorld();
    EXPECT_EQ(world.MyX, 150);
    EXPECT_EQ(world.MyY, 397);
    EXPECT_EQ(world.MyHit, 0);
    EXPECT_EQ(world.Score, 777);
    EXPECT_EQ(world.Shield, 40);
    EXPECT_EQ(world.StageNo, 3);
    EXPECT_EQ(world.LoopCount, 2);
    // The 50 comes from Busy: the reset drops the boss slot but leaves its life value alone.
    EXPECT_EQ(world.BossLife, 50);
}

TEST_F(WorldReset, ScrollSpeedFollowsTheStage) {
    // Only stages 4, 5 and 6 have a speed of their own; stage 0 before a game and stage 7 after
    // the last boss both run at 3.
    const struct { int16_t stage, speed; } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 8}, {5, -1}, {6, -6}, {7, 3}};
    for (const auto& c : cases) {
        world.StageNo = c.stage;
        Form_Resize();
        EXPECT_EQ(world.ScrollSpeed, c.speed) << "stage " << c.stage;
    }
}

TEST_F(WorldReset, AllTwentyStarsAreReseededOnThePlayfield) {
    settings.scrStars = 0;
    // -1 lies outside both ranges checked below, so a star that was not reseeded fails them and is
    // missing from the count.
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
