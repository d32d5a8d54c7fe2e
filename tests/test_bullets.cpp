// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/arith.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bullets.h"
#include "support/fixture.h"

using namespace kv;

namespace {

// Fixture for enemy bullets, run against the shared world with the game in Play mode. Positions
// and velocities in a record are in ten-thousandths of a pixel, so 30000 is 3 px per update.
class Bullets : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.GameMode = Play;
    }
    static int LiveCount() {
        int n = 0;
        // A record is in use while its Frame is 0 or more; free ones hold a negative Frame.
        for (const auto& e : world.Entamas) n += e.Frame >= 0;
        return n;
    }
    // The whole degree a bullet flies at, read back from its velocity.
    static int Heading(const Entama& e) {
        // Rounding to the nearest degree hides the one-unit error left by rounding velocities
        // down. atan2 gives -180 to 180, so adding 360 before the remainder keeps the result in 0
        // to 359: a velocity of (-1, -40000) gives -90 and reads as 270, straight up, since Y
        // grows downward.
        double a = std::atan2(static_cast<double>(e.DY), static_cast<double>(e.DX)) / kDeg;
        int d = static_cast<int>(std::lround(a));
        return (d + 360) % 360;
    }
    static void UseEasy() {
        SetChecked(Mnu::Normal, false);
        SetChecked(Mnu::Easy, true);
    }
};

TEST_F(Bullets, FireEntamaCentresTheBulletAndScalesItsVelocity) {
    // X and Y are the top left corner: the requested point less half the bullet's size, times
    // 10000. Sheet 2 is 16 x 48, so a request at (100, 100) starts at 100 - 8 = 92 and 100 - 24 =
    // 76.
    struct Case { int16_t x, y, angle; float speed; int16_t sheet; int32_t X, Y, DX, DY; int16_t W, H; } cases[] = {
        {100, 100, 0, 10, 0, 96 * 10000, 96 * 10000, 100000, 0, 8, 8},
        {100, 100, 90, 5, 2, 92 * 10000, 76 * 10000, 0, 50000, 16, 48},
        {50, 200, 180, 3, 4, 38 * 10000, 188 * 10000, -30000, 0, 24, 24},
        {50, 200, 0, 2, 1, 44 * 10000, 194 * 10000, 20000, 0, 12, 12},
        {50, 200, 0, 2, 3, 42 * 10000, 192 * 10000, 20000, 0, 16, 16},
        // Straight up is a hair short of 270 degrees: the cosine is a tiny
        // negative number that rounds down to -1.
        {100, 300, 270, 4, 0, 96 * 10000, 296 * 10000, -1, -40000, 8, 8},
        // Rounded down, not toward zero: 7.0710678 px -> 70710, -7.0710678 -> -70711.
        {100, 100, 45, 10, 0, 96 * 10000, 96 * 10000, 70710, 70710, 8, 8},
        {100, 100, 135, 10, 0, 96 * 10000, 96 * 10000, -70711, 70710, 8, 8},
        // A sheet outside the table makes a bullet with no size.
        {100, 100, 0, 1, 7, 100 * 10000, 100 * 10000, 10000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " sheet " << c.sheet);
        // Frees the records, so each case lands in record 0.
        ResetWorld();
        FireEntama(c.x, c.y, c.angle, c.speed, c.sheet);
        const Entama& e = world.Entamas[0];
        // The start frame is random, so only its range can be checked.
        ASSERT_GE(e.Frame, 0);
        EXPECT_LE(e.Frame, 3);
        EXPECT_EQ(e.X, c.X);
        EXPECT_EQ(e.Y, c.Y);
        EXPECT_EQ(e.DX, c.DX);
        EXPECT_EQ(e.DY, c.DY);
        EXPECT_EQ(e.Sheet, c.sheet);
        EXPECT_EQ(e.W, c.W);
        EXPECT_EQ(e.H, c.H);
    }
}

TEST_F(Bullets, NothingStartsInTheLowestThirtyPercent) {
    // The limit is 70 % of the 461 rows, or 322.7: row 322 is still accepted and 323 is refused.
    FireEntama(100, 322, 90, 5, 0);
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_EQ(world.EasySkip, 1);
    FireEntama(100, 323, 90, 5, 0);
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_EQ(world.EasySkip, 0) << "the toggle flips even for a refused bullet";
}

TEST_F(Bullets, EasyDropsEveryOtherRequestCountingRefusedOnes) {
    UseEasy();
    FireEntama(100, 100, 0, 1, 0);    // made
    FireEntama(100, 100, 0, 1, 0);    // dropped
    FireEntama(100, 400, 0, 1, 0);    // too low, but counts as a request
    FireEntama(100, 100, 0, 1, 0);    // dropped
    FireEntama(100, 100, 0, 1, 0);    // made
    EXPECT_EQ(LiveCount(), 2);

    // An even ring on EASY keeps every other bullet.
    ResetWorld();
    // The five requests above leave the toggle flipped; without the reset the ring would lose its
    // first bullet instead of its second. Of the angles 0, 45, 90 up to 315, those at 0, 90, 180
    // and 270 survive and fill records 0 to 3 in that order.
    FireRing(100, 100, 0, 2, 8, 45, 0);
    ASSERT_EQ(LiveCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Heading(world.Entamas[i]), i * 90);
}

TEST_F(Bullets, EveryRequestIsServedOnNormalHardAndInTheFinalBlast) {
    struct Case { Mnu difficulty; int16_t mode; } cases[] = {
        {Mnu::Normal, Play}, {Mnu::Hard, Play}, {Mnu::Easy, FinalBlast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        ResetWorld();
        // Each menu item is set on its own, so the other two must be cleared for exactly one
        // difficulty to be checked.
        for (Mnu m : {Mnu::Easy, Mnu::Normal, Mnu::Hard}) SetChecked(m, m == c.difficulty);
        world.GameMode = c.mode;
        // If the EASY toggle were applied, only three of these six would be made.
        for (int i = 0; i < 6; ++i) FireEntama(100, 100, 0, 1, 0);
        EXPECT_EQ(LiveCount(), 6);
    }
}

TEST_F(Bullets, TakesTheLowestFreeRecordAndDropsWhenFull) {
    world.Entamas[0].Frame = 2;
    world.Entamas[2].Frame = 1;
    FireEntama(100, 100, 0, 3, 0);
    EXPECT_GE(world.Entamas[1].Frame, 0);
    EXPECT_EQ(world.Entamas[1].DX, 30000);
    EXPECT_EQ(world.Entamas[0].Frame, 2) << "a record in use is not touched";

    for (auto& e : world.Entamas) e.Frame = 1;
    // A marker in the last of the 80 records, which would show if a full table were overwritten at
    // its end.
    world.Entamas[79].X = 12345;
    uint64_t drawn = RndCount();
    FireEntama(100, 100, 0, 3, 0);
    EXPECT_EQ(world.Entamas[79].X, 12345);
    EXPECT_EQ(RndCount(), drawn) << "no start frame is drawn for a bullet that is not made";
}

TEST_F(Bullets, StartFramesCoverAllFour) {
    bool seen[4] = {};
    // Fills the whole table, so the loop below may demand that no record is free.
    for (int i = 0; i < 80; ++i) FireEntama(100, 100, 0, 1, 0);
    for (const auto& e : world.Entamas) {
        ASSERT_GE(e.Frame, 0);
        ASSERT_LE(e.Frame, 3);
        seen[e.Frame] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(Bullets, RingStepsAndWrapsPastThreeSixty) {
    // Headings are compared modulo 360: 350 + 15 = 365 reads as 5. A negative step turns the ring
    // the other way, and a count of zero or less fires nothing.
    struct Case { int16_t first, count, step; std::vector<int> headings; } cases[] = {
        {350, 3, 15, {350, 5, 20}},
        {345, 3, 15, {345, 0, 15}},
        {0, 5, -30, {0, 330, 300, 270, 240}},
        {90, 0, 10, {}},
        {90, -3, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " step " << c.step);
        ResetWorld();
        FireRing(100, 100, c.first, 10, c.count, c.step, 0);
        ASSERT_EQ(LiveCount(), static_cast<int>(c.headings.size()));
        for (size_t i = 0; i < c.headings.size(); ++i) EXPECT_EQ(Heading(world.Entamas[i]), c.headings[i]);
    }
    // Exactly 360 is fired as 360, not as 0: its sine is a hair below zero.
    ResetWorld();
    // Heading would read both 0 and 360 as 0, so the raw DY is compared. The computed sine of 360
    // degrees is about -2e-16, which rounds down to -1 once scaled.
    FireRing(100, 100, 345, 10, 2, 15, 0);
    EXPECT_EQ(world.Entamas[1].DY, -1);
    ResetWorld();
    FireEntama(100, 100, 0, 10, 0);
    EXPECT_EQ(world.Entamas[0].DY, 0);
}

TEST_F(Bullets, AimedBulletSpreadsAndJittersWithinItsBounds) {
    int lowest = 999, highest = -999;
    double slowest = 99, fastest = 0;
    for (int round = 0; round < 40; ++round) {
        ResetWorld();
        uint64_t drawn = RndCount();
        // Aimed at 90 degrees with speed 12 and spread 10: the angle may fall from 5 below to 4
        // above, ten whole degrees, and the speed from 11 up to but not including 13.
        FireAimed(100, 100, 90, 12, 10, 3);
        ASSERT_EQ(RndCount(), drawn + 3) << "spread, speed, then the start frame";
        const Entama& e = world.Entamas[0];
        ASSERT_GE(e.Frame, 0);
        EXPECT_EQ(e.Sheet, 3);
        int a = Heading(e);
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        double v = std::hypot(static_cast<double>(e.DX), static_cast<double>(e.DY)) / 10000;
        slowest = std::min(slowest, v);
        fastest = std::max(fastest, v);
    }
    EXPECT_GE(lowest, 85);
    EXPECT_LE(highest, 94);
    // The strict checks on both sides of 90 and of 12 fail if the jitter is missing or goes only
    // one way.
    EXPECT_LT(lowest, 90);
    EXPECT_GT(highest, 90);
    // The tolerance covers the rounding down of DX and DY, each of which can lose just under
    // 0.0001 px.
    EXPECT_GE(slowest, 11.0 - 1e-3);
    EXPECT_LT(fastest, 13.0);
    EXPECT_LT(slowest, 12.0);
    EXPECT_GT(fastest, 12.0);
}

TEST_F(Bullets, AngleToPlayerCorners) {
    world.MyX = 100;
    world.MyY = 100;   // the aim point is (115, 115)
    // Angles run clockwise on screen from 0 at the right, and aiming leftward gives values above
    // 90 rather than negative ones. Results round down: from (114, -400) the offset is (1, 515),
    // about 89.89 degrees, hence 89. The -46 and 134 are exact diagonals whose computed value
    // falls just short of -45 and 135.
    struct Case { int16_t x, y; int16_t angle; const char* where; } cases[] = {
        {115, 50, 90, "ship straight below"},
        {115, 200, -90, "ship straight above"},
        {200, 115, 180, "ship straight left"},
        {50, 115, 0, "ship straight right"},
        {115, 115, 90, "on the aim point"},
        {105, 125, -46, "up-right at 45 degrees"},
        {125, 105, 134, "down-left at 45 degrees"},
        {125, 125, 225, "up-left at 45 degrees"},
        {105, 105, 45, "down-right at 45 degrees"},
        {114, -400, 89, "almost straight below, to the right"},
        {116, -400, 90, "almost straight below, to the left"},
        {116, 600, 269, "almost straight above, to the left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(AngleToPlayer(c.x, c.y), c.angle);
    }
}

TEST_F(Bullets, CulledOnceOutsideTheBoundsAfterBeingDrawn) {
    // The bounds apply to whole pixels, inclusive: X from -8 to 333 and Y from -8 to 461.
    struct Case { int32_t X, Y; bool stays; } cases[] = {
        {-8 * 10000, 100 * 10000, true},
        {-85000, 100 * 10000, true},          // -8.5 px truncates to -8
        {-9 * 10000, 100 * 10000, false},
        {333 * 10000, 100 * 10000, true},
        {334 * 10000, 100 * 10000, false},
        {100 * 10000, -8 * 10000, true},
        {100 * 10000, -9 * 10000, false},
        {100 * 10000, 461 * 10000, true},
        {100 * 10000, 462 * 10000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        ResetWorld();
        Entama& e = world.Entamas[5];
        // Zero velocity keeps the update from moving the bullet, so the position given is the one
        // tested.
        e = Entama{c.X, c.Y, 0, 0, 3, 0, 8, 8};
        UpdateEntamas();
        EXPECT_EQ(e.Frame >= 0, c.stays);
        if (c.stays) {
            EXPECT_EQ(e.Frame, 0) << "frames cycle 3 -> 0";
        }
    }
}

TEST_F(Bullets, StraightUpBulletSlipsOnePixelLeft) {
    FireEntama(100, 200, 270, 4, 0);
    Entama& e = world.Entamas[0];
    ASSERT_EQ(e.X, 96 * 10000);
    UpdateEntamas();
    EXPECT_EQ(e.X, 96 * 10000 - 1);
    EXPECT_EQ(e.Y, 196 * 10000 - 40000);
    // One unit of drift is enough: 959999 / 10000 drops to 95, so the bullet is already a column
    // further left after its first update.
    EXPECT_EQ(e.X / 10000, 95);
}

TEST_F(Bullets, MaskPassOnlyWithTheSetting) {
    // Sheet 0: frame 1 image is 0x0F, its mask 0x00 (clear the box before the OR).
    Picture& sheet = Pic(EntamaSheet(0));
    // Four 8 x 8 frames side by side, images in the upper half and masks in the lower. The 0xFF
    // filler makes a wrong frame show up in the masked pass.
    sheet.Resize(32, 16, 0xFF);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) {
            sheet.Row(y)[x] = 0x0F;
            sheet.Row(y + 8)[x] = 0x00;
        }
    for (int16_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        settings.spflgEt = flag;
        // Repainted on each pass, because the previous one has drawn here. 0xF0 shares no bits
        // with the image's 0x0F, so the two ways of drawing differ: the OR alone gives 0xFF, while
        // clearing with the mask first leaves 0x0F.
        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0xF0);
        ResetWorld();
        world.Entamas[0] = Entama{40 * 10000, 50 * 10000, 0, 0, 1, 0, 8, 8};
        UpdateEntamas();
        // This and the next check read opposite corners of the box, (40, 50) and (47, 57).
        EXPECT_EQ(Ksmap.Row(50)[40], flag ? 0x0F : 0xFF);
        EXPECT_EQ(Ksmap.Row(57)[47], flag ? 0x0F : 0xFF);
        EXPECT_EQ(Ksmap.Row(58)[40], 0xF0) << "nothing drawn outside the 8 x 8 box";
        // The bullet is drawn with frame 1 and only then advances to 2.
        EXPECT_EQ(world.Entamas[0].Frame, 2);
    }
}

} // namespace
