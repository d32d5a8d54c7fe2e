// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "base/arith.h"
#include "base/rnd.h"

using namespace kv;

TEST(Arith, RoundingWordsAgreeWithTheirDefinitions) {
    // CInt rounds to the nearest whole number with halves going to the even one, Int rounds down,
    // and Fix drops the fraction: -12.5 gives -12, -13 and -12.
    struct Case { double v; int32_t cint, intv, fix; } cases[] = {
        {11.5, 12, 11, 11}, {12.5, 12, 12, 12}, {-11.5, -12, -12, -11}, {-12.5, -12, -13, -12},
        {0.5, 0, 0, 0}, {-0.5, 0, -1, 0}, {1.5, 2, 1, 1}, {2.4999, 2, 2, 2}, {-2.6, -3, -3, -2},
        {0.0, 0, 0, 0}, {-0.0001, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(CInt(c.v), c.cint);
        EXPECT_EQ(Int(c.v), c.intv);
        EXPECT_EQ(Fix(c.v), c.fix);
    }
}

TEST(Arith, IntegerWords) {
    EXPECT_EQ(IDiv(7, 2), 3);
    // Division cuts towards zero, so -3.5 becomes -3, and Mod takes the sign of its first operand.
    EXPECT_EQ(IDiv(-7, 2), -3);
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_EQ(Mod(7, -3), 1);
    EXPECT_EQ(And(-1, 7), 7);
    EXPECT_EQ(And(-3, 0xFFFF), -3);   // And stays on the 16-bit value
    EXPECT_EQ(And(9, 2), 0);
    EXPECT_EQ(Sgn(-4.2), -1);
    EXPECT_EQ(Sgn(0.0), 0);
    EXPECT_EQ(Sgn(3), 1);
    EXPECT_EQ(Abs(-5), 5);
    // CInt16 and Sat16 stop at the ends of the 16-bit range, while Wrap16 goes round: 32768 -
    // 65536 is -32768.
    EXPECT_EQ(CInt16(40000.0), 32767);
    EXPECT_EQ(Sat16(-70000), -32768);
    EXPECT_EQ(Wrap16(32768), -32768);
}

TEST(Arith, ColoursAreBlueGreenRedAndCapped) {
    EXPECT_EQ(RGB(255, 255, 0), 0x0000FFFFu);
    EXPECT_EQ(RGB(0, 0, 255), 0x00FF0000u);
    // Red sits in the lowest byte. 300 and 999 are capped at 255 and 128 is 0x80, which gives
    // 0x00FF80FF.
    EXPECT_EQ(RGB(300, 128, 999), 0x00FF80FFu);
}

TEST(Arith, DegreeFactorIsTheExactOne) {
    EXPECT_EQ(kDeg, 3.14159265358979 / 180);
    // The exact factor matters where a result is rounded down: 45 degrees
    // up-right, turned back into degrees, lands just below -45.
    double a = std::atan2(-1.0, 1.0) / kDeg;
    EXPECT_EQ(Int(a), -46);
}

TEST(Rnd, SeededGeneratorReplaysAndStaysInRange) {
    SeedRnd(42);
    double first[100];
    for (double& v : first) {
        v = Rnd();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    SeedRnd(42);
    // Exact comparison is right here, since the same seed must repeat the same values bit for bit.
    for (double v : first) EXPECT_EQ(Rnd(), v);
    SeedRnd(43);
    int same = 0;
    for (double v : first) same += Rnd() == v;
    // Up to 4 chance matches in 100 draws are allowed; the point is that another seed gives
    // another sequence.
    EXPECT_LT(same, 5);
}
