// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy table's pass: boss meter, cull margins, drawing with and
// without the mask pass, and the copy to and from CurEnemy.
#include <gtest/gtest.h>

#include <vector>

#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/spawn.h"
#include "play/enemy/table.h"
#include "support/fixture.h"

namespace kv {
namespace {

// What the test behaviour does to CurEnemy, and what it saw.
struct Act {
    int16_t x = 0, y = 0;      // position it leaves
    int16_t frame = 0;         // frame it returns
    int16_t newW = -1;         // when >= 0, the width it gives itself
    int16_t newKind = -1;      // when >= 0, the kind it turns into
    bool killSelf = false;
    int spawnKind = -1;        // when >= 0, spawns this kind once
    std::vector<int> ranSlots; // X of every enemy it ran for, in order
} act;

int16_t TestBehaviour(Enemy& e) {
    act.ranSlots.push_back(e.Work[7]);
    e.X = act.x;
    e.Y = act.y;
    if (act.newW >= 0) e.W = act.newW;
    if (act.newKind >= 0) e.Kind = act.newKind;
    if (act.killSelf) e.Life = 0;
    if (act.spawnKind >= 0) {
        int k = act.spawnKind;
        act.spawnKind = -1;
        SpawnEnemy(static_cast<int16_t>(k), 0, 0);
    }
    return act.frame;
}

// Kind 5 (48 x 92 in the catalogue) and kind 6 run the test behaviour; the
// sheets are small known patterns: frame 0 image 0x03 / mask 0x30, frame 1
// image 0x40 / mask 0x0C, so each pass and source offset is visible.
class EnemyTable : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        act = Act{};
        OverrideBehaviour(5, TestBehaviour);
        OverrideBehaviour(6, TestBehaviour);
        for (int k : {5, 6}) {
            saved[k == 5 ? 0 : 1] = Pic(EnemySheet(k));
            Picture& p = Pic(EnemySheet(k));
            p.Resize(64, 64, 0);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    p.Row(y)[x] = y < 32 ? (x < 32 ? 0x03 : 0x40) : (x < 32 ? 0x30 : 0x0C);
        }
        savedBar = Pic(PicId::picMeterBar);
        savedWaku = Pic(PicId::picMeterWaku);
        Pic(PicId::picMeterWaku).Resize(128, 20, 0xEE);
        Pic(PicId::picMeterBar).Resize(120, 12, 0);
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 12; ++y) Pic(PicId::picMeterBar).Row(y)[x] = static_cast<uint8_t>(x + 1);
        ResetWorld();
        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0xFF);
    }
    void TearDown() override {
        OverrideBehaviour(5, nullptr);
        OverrideBehaviour(6, nullptr);
        Pic(EnemySheet(5)) = saved[0];
        Pic(EnemySheet(6)) = saved[1];
        Pic(PicId::picMeterBar) = savedBar;
        Pic(PicId::picMeterWaku) = savedWaku;
        GameTest::TearDown();
    }
    static Enemy& Put(int slot, int16_t kind, int16_t w, int16_t h) {
        Enemy& e = world.Enemies[slot];
        e = Enemy{};
        e.Kind = kind;
        e.W = w;
        e.H = h;
        e.Life = 1;
        e.Work[7] = static_cast<int16_t>(slot);
        return e;
    }
    Picture saved[2], savedBar, savedWaku;
};

struct CullCase {
    int16_t x, y, w, h;
    bool stays;
};

class EnemyCull : public EnemyTable, public ::testing::WithParamInterface<CullCase> {};

TEST_P(EnemyCull, MarginsAroundThePlayfield) {
    const CullCase& c = GetParam();
    Put(3, 6, c.w, c.h);
    act.x = c.x;
    act.y = c.y;
    UpdateEnemies();
    EXPECT_EQ(world.Enemies[3].Life, c.stays ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(world.Enemies[3].X, c.x);   // position goes back either way
}

INSTANTIATE_TEST_SUITE_P(Margins, EnemyCull, ::testing::Values(
    CullCase{365, 100, 32, 32, true},
    CullCase{366, 100, 32, 32, false},
    CullCase{100, 493, 32, 32, true},
    CullCase{100, 494, 32, 32, false},
    CullCase{-64, 100, 32, 32, true},     // x + W = -32
    CullCase{-65, 100, 32, 32, false},    // x + W = -33
    CullCase{100, -64, 32, 32, true},     // y + H = -32
    CullCase{100, -65, 32, 32, false},
    CullCase{-32, -32, 0, 0, true},       // no size: the margin alone
    CullCase{-33, 0, 0, 1, false}));

TEST_F(EnemyTable, SizeAndSheetFromBeforeTheBehaviourPositionFromAfter) {
    Put(0, 6, 32, 32);
    act.x = -64;          // with the old width 32: x + W = -32, kept
    act.newW = 0;         // with the new width it would be -64
    act.y = 10;
    UpdateEnemies();
    EXPECT_EQ(world.Enemies[0].Life, 1);
    EXPECT_EQ(world.Enemies[0].W, 0);
    UpdateEnemies();      // the new width counts from the next pass on
    EXPECT_EQ(world.Enemies[0].Life, 0);
}

TEST_F(EnemyTable, SheetOfTheKindBeforeTheBehaviour) {
    settings.spflgEn = 0;
    Pic(EnemySheet(5)).Resize(64, 64, 0x01);
    Put(0, 6, 32, 32);
    act.x = 10;
    act.y = 20;
    act.newKind = 5;
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0);
    UpdateEnemies();
    EXPECT_EQ(Ksmap.Row(20)[10], 0x03);   // still kind 6's sheet
    EXPECT_EQ(world.Enemies[0].Kind, 5);
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0);
    UpdateEnemies();
    EXPECT_EQ(Ksmap.Row(20)[10], 0x01);
}

TEST_F(EnemyTable, DrawsTheChosenFrameWithAndWithoutTheMaskPass) {
    for (int spflg : {1, 0}) {
        SCOPED_TRACE(spflg);
        settings.spflgEn = static_cast<int16_t>(spflg);
        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0xFF);
        ResetWorld();
        Put(0, 6, 32, 32);
        act.x = 10;
        act.y = 20;
        act.frame = 0;
        UpdateEnemies();
        // mask 0x30 ANDed, then image 0x03 ORed; without the mask only the OR pass
        uint8_t frame0 = spflg ? 0x33 : 0xFF;
        EXPECT_EQ(Ksmap.Row(20)[10], frame0);
        EXPECT_EQ(Ksmap.Row(51)[41], frame0);
        EXPECT_EQ(Ksmap.Row(52)[41], 0xFF);   // outside its 32 x 32
        EXPECT_EQ(Ksmap.Row(51)[42], 0xFF);

        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0x0E);
        act.frame = 32;   // the second frame
        UpdateEnemies();
        EXPECT_EQ(Ksmap.Row(20)[10], spflg ? (0x0E & 0x0C) | 0x40 : 0x0E | 0x40);
        EXPECT_EQ(Ksmap.Row(51)[41], spflg ? (0x0E & 0x0C) | 0x40 : 0x0E | 0x40);
    }
}

TEST_F(EnemyTable, NegativeFrameIsNeitherDrawnNorCulled) {
    Put(0, 6, 32, 32);
    act.x = 2000;
    act.frame = -1;
    UpdateEnemies();
    EXPECT_EQ(world.Enemies[0].Life, 1);
    EXPECT_EQ(world.Enemies[0].X, 2000);
    for (uint8_t p : Ksmap.px) ASSERT_EQ(p, 0xFF);
}

TEST_F(EnemyTable, SelfKillWithAFrameIsDrawnOnceMore) {
    settings.spflgEn = 1;
    Put(0, 6, 32, 32);
    act.x = 10;
    act.y = 20;
    act.killSelf = true;
    UpdateEnemies();
    EXPECT_EQ(world.Enemies[0].Life, 0);
    EXPECT_EQ(Ksmap.Row(20)[10], 0x33);
}

TEST_F(EnemyTable, FreeSlotsAndUnknownKindsAreNotRun) {
    Put(0, 6, 32, 32).Life = 0;
    Put(1, 200, 32, 32);                   // a live kind with no behaviour: left alone
    world.Enemies[1].X = 1000;
    UpdateEnemies();
    EXPECT_TRUE(act.ranSlots.empty());
    EXPECT_EQ(world.Enemies[1].Life, 1);
    EXPECT_EQ(world.Enemies[1].X, 1000);
}

TEST_F(EnemyTable, SlotsRunInOrderAndSpawnsLaterInThePassRunAtOnce) {
    settings.spflgEn = 0;
    Put(2, 6, 32, 32);
    Put(0, 6, 32, 32);
    act.x = 50;
    act.y = 50;
    act.spawnKind = 6;   // from slot 0: lands in slot 1, which is still to come
    UpdateEnemies();
    ASSERT_EQ(act.ranSlots.size(), 3u);
    EXPECT_EQ(act.ranSlots[0], 0);
    EXPECT_EQ(act.ranSlots[2], 2);
    EXPECT_EQ(world.Enemies[1].Life, 1);

    // A spawn into an earlier slot waits for the next pass.
    ResetWorld();
    act.ranSlots.clear();
    Put(3, 6, 32, 32);
    act.spawnKind = 6;   // lands in slot 0
    UpdateEnemies();
    EXPECT_EQ(act.ranSlots.size(), 1u);
    EXPECT_EQ(world.Enemies[0].Life, 1);
}

TEST_F(EnemyTable, CurEnemyGoesBackOverDirectWritesToItsOwnSlot) {
    OverrideBehaviour(6, [](Enemy&) {
        world.Enemies[0].X = 999;      // the slot itself: overwritten by the copy back
        world.Enemies[4].Work[3] = 77; // a later free slot: copied through unchanged
        world.CurEnemy.Y = 123;
        return int16_t{-1};
    });
    Put(0, 6, 32, 32).X = 5;
    world.Enemies[31].Life = 0;
    world.Enemies[31].Work[0] = 31;
    UpdateEnemies();
    EXPECT_EQ(world.Enemies[0].X, 5);
    EXPECT_EQ(world.Enemies[0].Y, 123);
    EXPECT_EQ(world.Enemies[4].Work[3], 77);
    // The working copy ends holding the last slot, free or not.
    EXPECT_EQ(world.CurEnemy.Work[0], 31);
}

struct MeterCase {
    int16_t bossLife, life;
    int b;   // where the bar starts, 0 (full) .. 120 (none); -1 no bar at all
};

class BossMeter : public EnemyTable, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(BossMeter, BarShrinksFromItsLeftEnd) {
    const MeterCase& c = GetParam();
    Put(7, 200, 0, 0).Life = c.life;   // no behaviour: only the meter reads it
    world.BossSlot = 7;
    world.BossLife = c.bossLife;
    UpdateEnemies();
    EXPECT_EQ(Ksmap.Row(8)[200], 0xEE);     // frame at (200, 8), 128 x 20
    EXPECT_EQ(Ksmap.Row(27)[327], 0xEE);
    EXPECT_EQ(Ksmap.Row(28)[327], 0xFF);
    for (int x = 204; x < 324; ++x) {
        int want = (c.b >= 0 && x - 204 >= c.b) ? x - 204 + 1 : 0xEE;
        ASSERT_EQ(Ksmap.Row(12)[x], want) << "x " << x;
        ASSERT_EQ(Ksmap.Row(23)[x], want) << "x " << x;
    }
    EXPECT_EQ(Ksmap.Row(24)[250], 0xEE);
}

INSTANTIATE_TEST_SUITE_P(Values, BossMeter, ::testing::Values(
    MeterCase{700, 700, 0},
    MeterCase{700, 699, 1},
    MeterCase{700, 350, 60},
    MeterCase{700, 5, 120},
    MeterCase{720, 6, 119},     // 6 / 720 x 120 comes out at exactly 1
    MeterCase{700, 0, -1},      // fallen: the frame alone
    MeterCase{0, 10, -1}));     // no full scale to measure against

TEST_F(EnemyTable, NoBossNoMeter) {
    world.BossSlot = -1;
    UpdateEnemies();
    for (uint8_t p : Ksmap.px) ASSERT_EQ(p, 0xFF);
}

TEST(EnemyBehaviours, EveryCatalogueKindHasOne) {
    for (int k = 0; k < 30; ++k) EXPECT_NE(BehaviourOf(k), nullptr) << k;
    for (int k = 128; k < 134; ++k) EXPECT_NE(BehaviourOf(k), nullptr) << k;
    for (int k : {-1, 30, 127, 134, 255, 32767}) EXPECT_EQ(BehaviourOf(k), nullptr) << k;
}

} // namespace
} // namespace kv
