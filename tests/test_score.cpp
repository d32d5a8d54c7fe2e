// SPDX-License-Identifier: GPL-3.0-or-later
// The score line, the high score of the checked difficulty, stage bonuses, the meter.
#include <string>

#include "base/menu.h"
#include "base/world.h"
#include "game/score.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "support/fixture.h"

namespace kv {
namespace {

// Checks the scoring code by setting the shared globals (world, settings, scoreLine and the
// drawing surfaces), calling one game function and comparing what it left in them. Most tests walk
// a table of cases, and since the globals outlive each pass of the loop, a case must first reset
// whatever it depends on. The numeric tests read back scores, labels and bonuses, while the last
// two compare pixels on the meter and on the main surface.
class ScoreTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.Score = 0;
    }
    // Writes all three menu marks on each call, so the choice made by an earlier case can't stay
    // checked beside the new one.
    static void Difficulty(Mnu m) {
        SetChecked(Mnu::Easy, m == Mnu::Easy);
        SetChecked(Mnu::Normal, m == Mnu::Normal);
        SetChecked(Mnu::Hard, m == Mnu::Hard);
    }
};

TEST_F(ScoreTest, IncrementLabelBlankOrShown) {
    struct Case { int32_t points; int16_t mult; const char* plus; };
    const Case cases[] = {
        {0, 0, ""},            {30, 1, ""},          {20000, 1, ""},
        {20001, 1, " 20001x1"}, {1250, 4, " 1250x4"}, {0, 2, " 0x2"},
        {37600, 1, " 37600x1"},  // a stage-1 bonus shows only above 20000
        {100000, 6, " 100000x6"},
    };
    for (const Case& c : cases) {
        // A leftover text makes the blank rows meaningful: they pass only if AddScore clears the
        // label, not if it merely leaves it alone.
        scoreLine.lblPlus = "stale";
        AddScore(c.points, c.mult);
        EXPECT_EQ(scoreLine.lblPlus, c.plus) << c.points << "x" << c.mult;
    }
}

TEST_F(ScoreTest, NineDigitScore) {
    // The score itself keeps its tenth digit and only the label is cut: 999999990 + 2 * 5 gives
    // 1000000000, shown as nine zeros.
    struct Case { int32_t start, points; int16_t mult; int32_t score; const char* label; };
    const Case cases[] = {
        {0, 0, 0, 0, "000000000"},
        {0, 1250, 4, 5000, "000005000"},
        {999999990, 2, 5, 1000000000, "000000000"},   // only the last nine digits show
        {1234567000, 890, 1, 1234567890, "234567890"},
    };
    for (const Case& c : cases) {
        world.Score = c.start;
        AddScore(c.points, c.mult);
        EXPECT_EQ(world.Score, c.score);
        EXPECT_EQ(scoreLine.lblScore, c.label);
    }
}

TEST_F(ScoreTest, OnlyTheCheckedDifficultysHighScoreFollowsAtOnce) {
    struct Case { Mnu difficulty; int32_t easy, normal, hard; };
    const Case cases[] = {
        {Mnu::Easy, 500, 100, 100},
        {Mnu::Normal, 100, 500, 100},
        {Mnu::Hard, 100, 100, 500},
    };
    for (const Case& c : cases) {
        Difficulty(c.difficulty);
        // Equal starting values let a write to the wrong difficulty show up as a changed 100.
        settings.HiScoreEasy = settings.HiScoreNormal = settings.HiScoreHard = 100;
        world.Score = 0;
        AddScore(50, 1);
        EXPECT_EQ(CurrentHiScore(), 100);   // not yet passed
        // 50 + 450 = 500 passes the old 100, so the checked entry must follow within this same
        // call, while the other two stay at 100.
        AddScore(450, 1);
        EXPECT_EQ(settings.HiScoreEasy, c.easy);
        EXPECT_EQ(settings.HiScoreNormal, c.normal);
        EXPECT_EQ(settings.HiScoreHard, c.hard);
        EXPECT_EQ(CurrentHiScore(), 500);
    }
    // A high score is never lowered.
    Difficulty(Mnu::Normal);
    settings.HiScoreNormal = 90000;
    world.Score = 0;
    AddScore(10, 1);
    EXPECT_EQ(settings.HiScoreNormal, 90000);
}

TEST_F(ScoreTest, StageResults) {
    struct Case {
        const char* what;
        int16_t kills, spawns, shield, stage;
        int32_t ratio, shot, shieldBonus;
    };
    // The ratio is kills * 100 / spawns without its fraction (2 of 3 gives 66), and 0 when nothing
    // spawned. The shot bonus is the ratio times a rate: 700 at exactly 100, 500 from 96, 400 from
    // 93, 300 from 90, otherwise 200, which also applies above 100 (120 * 200 = 24000). Shield
    // pays 300 a point at 100 and 200 a point below, so -7 costs 1400.
    const Case cases[] = {
        {"all destroyed, full shield", 40, 40, 100, 1, 100, 70000, 30000},
        {"99 % and shield 99", 99, 100, 99, 2, 99, 49500, 19800},
        {"96 %", 96, 100, 50, 1, 96, 48000, 10000},
        {"95 %", 95, 100, 50, 1, 95, 38000, 10000},
        {"93 %", 93, 100, 50, 1, 93, 37200, 10000},
        {"92 %", 92, 100, 50, 1, 92, 27600, 10000},
        {"90 %", 90, 100, 50, 1, 90, 27000, 10000},
        {"89 % pays 17800", 89, 100, 0, 3, 89, 17800, 0},
        {"fraction dropped", 2, 3, 0, 1, 66, 13200, 0},
        {"above 100 via unspawned kills", 12, 10, 100, 1, 120, 24000, 30000},
        {"dying ship: negative shield bonus", 40, 40, -7, 4, 100, 70000, -1400},
        {"nothing spawned", 0, 0, 100, 1, 0, 0, 30000},
    };
    for (const Case& c : cases) {
        world.KillCount = c.kills;
        world.SpawnCount = c.spawns;
        world.Shield = c.shield;
        world.StageNo = c.stage;
        // A nonzero start shows that the bonuses are added to the score instead of replacing it.
        world.Score = 1000000;
        ComputeStageResults();
        const FrameStaticsBlock& f = world.FrameStatics;
        EXPECT_EQ(f.HitRatio, c.ratio) << c.what;
        EXPECT_EQ(f.ShotBonus, c.shot) << c.what;
        EXPECT_EQ(f.ShieldBonus, c.shieldBonus) << c.what;
        // The stage number multiplies only what is added to the score, not the stored bonuses: the
        // second row adds (49500 + 19800) * 2 = 138600.
        EXPECT_EQ(world.Score, 1000000 + (c.shot + c.shieldBonus) * c.stage) << c.what;
    }
}

TEST_F(ScoreTest, ShieldMeterEmptiesFromTheLeft) {
    Pic(PicId::picMeterBar).Resize(120, 12, 7);
    const uint8_t grey = NearestIndex(0x00808080);
    // If grey were also index 7, the bar and its emptied part would look alike and the column
    // checks would prove nothing.
    ASSERT_NE(grey, 7);
    struct Case { int16_t shield; int firstBar; };   // first column showing the bar; 120: none
    // Each shield point is worth 1.2 of the 120 columns, and the edge rounds down: shield 99 gives
    // 120 - 118.8 = 1.2, so column 1. A negative shield looks the same as an empty one.
    const Case cases[] = {{100, 0}, {99, 1}, {50, 60}, {1, 118}, {0, 120}, {-9, 120}};
    for (const Case& c : cases) {
        world.Shield = c.shield;
        MeterWindow.Resize(120, 12, 7);   // anything left over from before must go
        DrawShieldMeter();
        for (int x = 0; x < 120; ++x) {
            uint8_t want = x < c.firstBar ? grey : 7;
            // The top and bottom rows are both checked, so a fill that stops short of the full
            // 12-pixel height fails too.
            ASSERT_EQ(MeterWindow.Row(0)[x], want) << "shield " << c.shield << " x " << x;
            ASSERT_EQ(MeterWindow.Row(11)[x], want) << "shield " << c.shield << " x " << x;
        }
    }
}

TEST_F(ScoreTest, HighScoreTableRedHeadingYellowLines) {
    settings.HiScoreEasy = 12345;
    settings.HiScoreNormal = 0;
    settings.HiScoreHard = 1234567890;
    Ksmap.Resize(333, 461, 0);
    uint32_t fore = Ksmap.ForeColor;
    PrintHighScores(200);
    EXPECT_EQ(Ksmap.ForeColor, fore);
    // Keeps the result for the comparison, because the surface is cleared and drawn again below.
    Picture table = Ksmap;

    // The same texts and places, printed one by one in the colours they should have.
    Ksmap.Resize(333, 461, 0);
    // Colours are stored as 0x00BBGGRR, so the low byte is red, and red plus green makes the
    // yellow used for the lines.
    Ksmap.ForeColor = 0x000000FF;
    PrintAt(120, 200, "HIGH-SCORE");
    Ksmap.ForeColor = 0x0000FFFF;
    PrintAt(90, 220, "Easy  :000012345");
    PrintAt(90, 240, "Normal:000000000");
    PrintAt(90, 260, "Hard  :234567890");
    Ksmap.ForeColor = fore;
    EXPECT_TRUE(table.px == Ksmap.px);
}

} // namespace
} // namespace kv
