// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <vector>

#include "base/rnd.h"
#include "media/render/effects.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/explosions.h"
#include "support/fixture.h"

using namespace kv;

namespace {

// Stars, sparks and explosions are stepped here one update call at a time, without the frame loop.
// A test sets the shared settings, puts entries into the arrays in world, calls the update, then
// checks the entries and often the pixels in Ksmap. SetUp selects Play and blanks Ksmap to 0, so a
// count of nonzero pixels measures what was drawn. Tests that study masking fill Ksmap with
// another value first, and case loops must reset whatever the previous case moved.
class Effects : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.GameMode = Play;
        ClearSurface();
    }
    static void ClearSurface() { std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0); }
    static int LitPixels() {
        return static_cast<int>(std::count_if(Ksmap.px.begin(), Ksmap.px.end(), [](uint8_t p) { return p != 0; }));
    }
    static int LiveBullets() {
        int n = 0;
        for (const auto& e : world.Entamas) n += e.Frame >= 0;
        return n;
    }
};

// ---- stars ----

TEST_F(Effects, StarsStandStillAndHideWhenSwitchedOff) {
    settings.dsflgStar = 0;
    settings.scrStars = 19;
    world.Stars[0] = {10, 100};
    // The count of numbers drawn is compared too, so a hidden star is shown to leave the random
    // sequence alone.
    uint64_t drawn = RndCount();
    UpdateStars();
    EXPECT_EQ(world.Stars[0].Y, 100);
    EXPECT_EQ(RndCount(), drawn);
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Effects, ScrStarsZeroMovesAndDrawsOnlyStarZero) {
    // One column by eight rows, so a single star lights 8 pixels. The stars stand in different
    // columns, so a second one could not hide behind the first in the count.
    Pic(PicId::chrStar).Resize(1, 8, 200);
    settings.dsflgStar = 1;
    settings.scrStars = 0;
    world.ScrollSpeed = 3;
    for (int i = 0; i < 20; ++i) world.Stars[i] = {static_cast<int16_t>(10 * i), 100};
    UpdateStars();
    EXPECT_EQ(world.Stars[0].Y, 103);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(world.Stars[i].Y, 100) << "star " << i;
    EXPECT_EQ(LitPixels(), 8);
    for (int y = 103; y < 111; ++y) EXPECT_EQ(Ksmap.Row(y)[0], 200);
}

TEST_F(Effects, StarSpeedsByIndexAndStage) {
    settings.dsflgStar = 1;
    settings.scrStars = 19;
    // The expected step is the scroll speed plus the star's index modulo 4: star 19 at scroll 3
    // moves 3 + 3 = 6, and star 5 at scroll -1 moves -1 + 1 = 0, so it stands still.
    struct Case { int16_t scroll; int star; int16_t dy; } cases[] = {
        {3, 0, 3}, {3, 1, 4}, {3, 2, 5}, {3, 3, 6}, {3, 4, 3}, {3, 19, 6},
        {8, 0, 8}, {-1, 0, -1}, {-1, 1, 0}, {-1, 5, 0}, {-6, 0, -6}, {-6, 3, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " star " << c.star);
        world.ScrollSpeed = c.scroll;
        for (auto& s : world.Stars) s = {50, 200};
        UpdateStars();
        EXPECT_EQ(world.Stars[c.star].Y, 200 + c.dy);
        EXPECT_EQ(world.Stars[c.star].X, 50);
    }
}

TEST_F(Effects, StarsComeBackAtTheOtherEdgeInANewColumn) {
    settings.dsflgStar = 1;
    settings.scrStars = 0;
    // Rows -8 to 461 are kept, both ends included. Going down, 458 + 3 = 461 stays but 459 + 3 =
    // 462 wraps to -8; going up, -2 - 6 = -8 stays but -3 - 6 = -9 wraps to 461. Only a wrap draws
    // a random number, one for the new column.
    struct Case { int16_t scroll, y, newY; bool reseeded; } cases[] = {
        {3, 458, 461, false}, {3, 459, -8, true},
        {-6, -2, -8, false}, {-6, -3, 461, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " from " << c.y);
        world.ScrollSpeed = c.scroll;
        world.Stars[0] = {-1, c.y};   // a column no reseeding gives
        uint64_t drawn = RndCount();
        UpdateStars();
        EXPECT_EQ(world.Stars[0].Y, c.newY);
        EXPECT_EQ(RndCount() - drawn, c.reseeded ? 1u : 0u);
        if (c.reseeded) {
            EXPECT_GE(world.Stars[0].X, 0);
            EXPECT_LE(world.Stars[0].X, 332);
        } else {
            EXPECT_EQ(world.Stars[0].X, -1);
        }
    }
}

TEST_F(Effects, StarCountFromASettingOutOfRangeStaysInsideTheField) {
    settings.dsflgStar = 1;
    // The setting is the index of the last star, so 19 already covers all twenty; 400 must be held
    // to that or the update would run off the array.
    settings.scrStars = 400;
    world.ScrollSpeed = 3;
    for (auto& s : world.Stars) s = {5, 100};
    UpdateStars();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(world.Stars[i].Y, 103 + (i & 3)) << "star " << i;
    EXPECT_EQ(world.ScrollSpeed, 3) << "nothing past the stars is written";
}

// ---- sparks ----

TEST_F(Effects, SparksStartAtTheCentreOfTheirPixelWithRandomSpeeds) {
    settings.dsflgDots = 1;
    // The ring holds 48 sparks, so each round refills it completely and the checks after the loop
    // see only sparks of the last round.
    for (int round = 0; round < 20; ++round) {
        uint64_t drawn = RndCount();
        AddDots(12, 34, 48);
        ASSERT_EQ(RndCount() - drawn, 3u * 48) << "three numbers per spark";
    }
    bool slowest = false, fastest = false;
    for (const auto& d : world.Dots) {
        // Spark positions are in tenths of a pixel, with 5 added to reach the middle: 12 * 10 + 5
        // = 125.
        EXPECT_EQ(d.X, 125);
        EXPECT_EQ(d.Y, 345);
        EXPECT_GE(d.VX, -60);
        EXPECT_LE(d.VX, 60);
        EXPECT_GE(d.VY, -30);
        EXPECT_LE(d.VY, 90);
        EXPECT_GE(d.Life, 9);
        EXPECT_LE(d.Life, 13);
        slowest |= d.Life == 9;
        fastest |= d.Life == 13;
    }
    EXPECT_TRUE(slowest && fastest);
}

TEST_F(Effects, SparkRingOverwritesTheOldest) {
    settings.dsflgDots = 1;
    // The first call fills slots 0 to 46. The next three sparks take 47, 0 and 1, which leaves
    // DotNext at 50 - 48 = 2 and slot 2 still holding an old spark.
    AddDots(1, 1, 47);
    AddDots(7, 7, 3);
    EXPECT_EQ(world.DotNext, 2);
    EXPECT_EQ(world.Dots[46].X, 15);
    EXPECT_EQ(world.Dots[47].X, 75);
    EXPECT_EQ(world.Dots[0].X, 75) << "a live spark is overwritten";
    EXPECT_EQ(world.Dots[1].X, 75);
    EXPECT_EQ(world.Dots[2].X, 15);
}

TEST_F(Effects, SparksSlowByATenthTowardZero) {
    settings.dsflgDots = 1;
    // Each new speed is nine tenths of the last with the fraction dropped: 60, 54, 48.6 as 48,
    // 43.2 as 43, 38.7 as 38. Truncation toward zero brings -1 to rest, where rounding down would
    // keep it at -1 for good.
    struct Case { int16_t v; std::vector<int16_t> speeds; } cases[] = {
        {60, {54, 48, 43, 38}}, {-60, {-54, -48, -43, -38}}, {1, {0, 0}}, {-1, {0, 0}}, {9, {8, 7, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        world.Dots[3] = Dot{1000, 2000, c.v, c.v, 10};
        int16_t x = 1000;
        int16_t v = c.v;
        for (int16_t want : c.speeds) {
            UpdateDots();
            x = static_cast<int16_t>(x + v);   // moved by the speed it had
            v = want;
            EXPECT_EQ(world.Dots[3].X, x);
            EXPECT_EQ(world.Dots[3].VX, want);
            EXPECT_EQ(world.Dots[3].VY, want);
        }
    }
}

TEST_F(Effects, SparksDieAfterTheirLifeAndFreezeWhenSwitchedOff) {
    settings.dsflgDots = 1;
    world.Dots[0] = Dot{500, 500, 20, 20, 2};
    UpdateDots();
    UpdateDots();
    EXPECT_EQ(world.Dots[0].Life, 0);
    EXPECT_EQ(world.Dots[0].X, 500 + 20 + 18) << "it moves on its last frame too";
    const Dot dead = world.Dots[0];
    UpdateDots();
    EXPECT_EQ(world.Dots[0].X, dead.X) << "a spent spark does not move";

    // Switching sparks off must neither age nor erase the live ones, and AddDots must leave the
    // ring position alone. Once switched on again, the spark goes on from where it stopped.
    world.Dots[1] = Dot{500, 500, 20, 20, 5};
    settings.dsflgDots = 0;
    AddDots(10, 10, 5);
    EXPECT_EQ(world.DotNext, 0);
    UpdateDots();
    EXPECT_EQ(world.Dots[1].X, 500);
    EXPECT_EQ(world.Dots[1].Life, 5);
    settings.dsflgDots = 1;
    UpdateDots();
    EXPECT_EQ(world.Dots[1].X, 520);
    EXPECT_EQ(world.Dots[1].Life, 4);
}

// ---- explosions ----

TEST_F(Effects, ExplosionRingKeepsTheLastThirtyTwo) {
    for (int i = 0; i < 40; ++i) AddBomb(static_cast<int16_t>(i), 10, 0);
    EXPECT_EQ(world.BombNext, 8);
    for (int s = 0; s < 32; ++s) {
        // Forty explosions go round a ring of 32, so numbers 32 to 39 replace 0 to 7 and slots 8
        // to 31 keep their first entry.
        int expected = s < 8 ? s + 32 : s;
        EXPECT_EQ(world.Bombs[s].X, expected) << "slot " << s;
    }
}

TEST_F(Effects, ExplosionsShowAgeAndDriftThenGoIdle) {
    // Drift per update is the scroll speed plus 2, so 8 updates at scroll 3 give 40 and at -6 give
    // -32. Frames below 0 count up as a delay, 0 to 7 are a small explosion and 128 to 143 a big
    // one. The update after the last of these stores 9, the idle value, without moving the entry.
    struct Case { int16_t frame, scroll; int updates; int16_t endFrame, dy; } cases[] = {
        {0, 3, 8, 8, 40},        // small: 8 frames of drift
        {0, 3, 9, 9, 40},        // then idle, and idle entries do not move
        {-3, 3, 3, 0, 15},       // delayed: drifts before it shows
        {-3, 3, 11, 8, 55},
        {128, 3, 16, 144, 80},   // big: 16 ticks
        {128, 3, 17, 9, 80},
        {0, -6, 8, 8, -32},      // stage 6: up by 4 per frame
        {100, 3, 1, 9, 0},       // any finished value becomes idle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " after " << c.updates);
        ResetWorld();
        world.ScrollSpeed = c.scroll;
        AddBomb(100, 100, c.frame);
        for (int i = 0; i < c.updates; ++i) UpdateBombs();
        EXPECT_EQ(world.Bombs[0].Frame, c.endFrame);
        EXPECT_EQ(world.Bombs[0].Y, 100 + c.dy);
        EXPECT_EQ(world.Bombs[0].X, 100);
    }
}

TEST_F(Effects, SmallExplosionDrawsItsFrameAndMaskOnlyWithTheSetting) {
    // Frame 2 of the sheet: image 0x0F, mask 0x00; every other cell 0xFF.
    Pic(PicId::chrBomb).Resize(384, 96, 0xFF);
    for (int y = 0; y < 48; ++y)
        for (int x = 96; x < 144; ++x) {
            Pic(PicId::chrBomb).Row(y)[x] = 0x0F;
            Pic(PicId::chrBomb).Row(y + 48)[x] = 0x00;
        }
    for (int16_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        settings.spflgBm = flag;
        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0xF0);
        ResetWorld();
        world.ScrollSpeed = 3;
        AddBomb(50, 60, 2);
        UpdateBombs();
        // Masked, 0xF0 & 0x00 | 0x0F gives 0x0F; with the image pass alone, 0xF0 | 0x0F gives
        // 0xFF. The 48 x 48 cell starts at row 60 although the entry drifts in the same update, so
        // drawing uses the position from before the drift.
        EXPECT_EQ(Ksmap.Row(60)[50], flag ? 0x0F : 0xFF);
        EXPECT_EQ(Ksmap.Row(107)[97], flag ? 0x0F : 0xFF);
        EXPECT_EQ(Ksmap.Row(108)[50], 0xF0);
        EXPECT_EQ(Ksmap.Row(60)[98], 0xF0);
    }
    // A delayed explosion is not drawn.
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0);
    ResetWorld();
    AddBomb(50, 60, -2);
    UpdateBombs();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Effects, ReturnFireOnlyOnLaterLoopsFromFreshExplosionsWellAboveTheShip) {
    // A shot needs LoopCount of at least 1, a distance of more than 128 and an explosion reaching
    // frame 0. The bullet's sheet is LoopCount - 1.
    struct Case { const char* what; int16_t loop, above, frame; int bullets; int16_t sheet; } cases[] = {
        {"first pass", 0, 200, 0, 0, 0},
        {"second pass", 1, 200, 0, 1, 0},
        {"third pass", 2, 200, 0, 1, 1},
        {"fourth pass", 3, 200, 0, 1, 2},
        {"later passes", 5, 200, 0, 1, 4},
        {"exactly 128 above", 1, 128, 0, 0, 0},
        {"129 above", 1, 129, 0, 1, 0},
        {"100 above", 1, 100, 0, 0, 0},
        {"big explosion", 1, 200, 128, 0, 0},
        {"delayed, fires when it shows", 1, 200, -2, 1, 0},
        {"already showing", 1, 200, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetWorld();
        world.LoopCount = c.loop;
        world.ScrollSpeed = -2;   // no drift, so the distance holds for the whole life
        const int16_t y = static_cast<int16_t>(world.MyY - c.above);
        AddBomb(140, y, c.frame);
        // Twenty updates outlast the longest life here, the 16 ticks of the big explosion, so a
        // second shot from the same explosion would show in the count.
        for (int i = 0; i < 20; ++i) UpdateBombs();
        ASSERT_EQ(LiveBullets(), c.bullets);
        if (c.bullets == 0) continue;
        const Entama& e = world.Entamas[0];
        EXPECT_EQ(e.Sheet, c.sheet);
        // Bullet positions are top-left corners in units of 1/10000 pixel. The centre is 140 + 24
        // = 164, half of the 48-pixel cell, and half the bullet's width is taken off.
        EXPECT_EQ(e.X, (164 - e.W / 2) * 10000) << "from the explosion's centre";
        EXPECT_EQ(e.Y, (y + 24 - e.H / 2) * 10000);
        EXPECT_GT(e.DY, 0) << "toward the ship below";
    }
}

TEST_F(Effects, BigExplosionIsEnlargedAndAlwaysMasked) {
    // Frame 2 of the sheet: image 0x0F, mask 0x00; every other cell 0xFF.
    Pic(PicId::chrBomb).Resize(384, 96, 0xFF);
    for (int y = 0; y < 48; ++y)
        for (int x = 96; x < 144; ++x) {
            Pic(PicId::chrBomb).Row(y)[x] = 0x0F;
            Pic(PicId::chrBomb).Row(y + 48)[x] = 0x00;
        }
    settings.spflgBm = 0;
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0xF0);
    world.ScrollSpeed = 3;
    AddBomb(20, 30, 128 + 5);   // tick 5 shows frame 2
    UpdateBombs();
    EXPECT_EQ(Ksmap.Row(30)[20], 0x0F);
    // The 48-pixel cell is enlarged three times to 144, so it covers columns 20 to 163 and rows 30
    // to 173. The value 0x0F shows the mask was used even with spflgBm at 0; without it the result
    // would be 0xFF.
    EXPECT_EQ(Ksmap.Row(173)[163], 0x0F);
    EXPECT_EQ(Ksmap.Row(174)[20], 0xF0);
    EXPECT_EQ(Ksmap.Row(30)[164], 0xF0);
}

TEST_F(Effects, SparkPlotsAtItsWholePixelTruncatedTowardZero) {
    settings.dsflgDots = 1;
    // The speeds are zero, so the plotted pixel is the starting one: 1234 / 10 is column 123 and
    // 567 / 10 is row 56.
    world.Dots[0] = Dot{1234, 567, 0, 0, 5};
    world.Dots[1] = Dot{-5, 800, 0, 0, 5};   // -0.5 px is column 0
    UpdateDots();
    EXPECT_NE(Ksmap.Row(56)[123], 0);
    EXPECT_NE(Ksmap.Row(80)[0], 0);
    EXPECT_EQ(LitPixels(), 2);
}

} // namespace
