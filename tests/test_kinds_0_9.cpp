// SPDX-License-Identifier: GPL-3.0-or-later
// Kinds 0 to 9: paths, frames and shots of short flights from their spawn.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/arith.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/world.h"
#include "play/enemy/kinds/kind_common.h"
#include "play/enemy/kinds/kinds.h"
#include "play/enemy/spawn.h"
#include "play/enemy/table.h"
#include "support/enemy_fixture.h"

namespace kv::test {
namespace {

using KindFn = Behaviour;
// Indexed by kind number, so the order matters: entry k must be kind k's Run. Both the fixture and
// the table check read it by index, with no bounds check.
const KindFn kKinds[10] = {kind00::Run, kind01::Run, kind02::Run, kind03::Run, kind04::Run, kind05::Run, kind06::Run, kind07::Run, kind08::Run, kind09::Run};

// Steps hold positions after the move, so the move of frame i is the difference from step i - 1.
// Frame 0 has no earlier step, which is why Dy needs the spawn height: with y0 = -60 and a first
// recorded y of -48 it gives 12.
class KindsTest : public EnemyTest {
protected:
    // The kinds run straight, not through the table (that has its own check).
    KindsTest() : EnemyTest([](int kind) { return kKinds[kind]; }) {}

    // Vertical move of frame i of a flight that started at y0.
    static int Dy(const std::vector<Step>& run, size_t i, int y0) { return run[i].y - (i ? run[i - 1].y : y0); }
};

// --- shared words -----------------------------------------------------------

TEST(KindWords, SpinStepTurnsBackForPlusAndForwardForMinus) {
    // Frames run from 0 to 7 and wrap both ways: plus takes 0 back to 7, minus takes 7 on to 0.
    struct Case { int16_t f, d, want; } cases[] = {{0, 1, 7}, {3, 1, 2}, {7, 1, 6}, {0, -1, 1}, {7, -1, 0}, {4, -1, 5}};
    for (auto c : cases) {
        int16_t f = c.f;
        SpinStep(f, c.d);
        EXPECT_EQ(f, c.want) << "F " << c.f << " D " << c.d;
    }
}

TEST(KindWords, CountdownFiresAfterValuePlusOneFrames) {
    for (int16_t n : {0, 1, 5, 14}) {
        int16_t t = n;
        // Starts at 1 because the call that comes due ends the loop uncounted. With n = 0 the
        // first call is due, which makes one frame.
        int frames = 1;
        while (!CountdownDue(t)) ++frames;
        EXPECT_EQ(frames, n + 1);
    }
}

// The fixture bypasses the table, so the flights below say nothing about it. Comparing function
// pointers here ties the table's entries to the functions those flights test.
TEST(KindWords, TheTableRunsEachKindsOwnBehaviour) {
    for (int k = 0; k < 10; ++k) EXPECT_EQ(BehaviourOf(k), kKinds[k]) << "kind " << k;
}

// --- kind 0 -------------------------------------------------------------------

TEST_F(KindsTest, Kind0PhaseWrapsAndKeeps360ForOneStep) {
    // The phase moves 15 degrees a frame. Going up, 360 is kept for one frame and the next gives
    // 15, not 0. Going down, 0 is kept and the next gives 345.
    struct Case { int16_t step, phase; std::vector<int> want; } cases[] = {
        {1, 315, {330, 345, 360, 15, 30}},
        {-1, 30, {15, 0, 345, 330}},
    };
    for (auto& c : cases) {
        // Placed once per case, so each wanted phase builds on the one left by the call before.
        Place(0, 100, 0, {c.step, 0, c.phase});
        for (int want : c.want) {
            kind00::Run(world.CurEnemy);
            EXPECT_EQ(world.CurEnemy.Work[kind00::WeavePhase], want) << "step " << c.step;
        }
    }
}

TEST_F(KindsTest, Kind0WeavesFromTheOldPhaseAndFallsFive) {
    // Phase 90 swings a full 5 right; 270 a full 5 left; 360 and 0 not at all.
    struct Case { int16_t phase; int dx; } cases[] = {{90, 5}, {270, -5}, {360, 0}, {0, 0}, {30, 2}};  // sin 30 x 5 is a hair below 2.5
    // The cases 0, 360 and 30 tell the old phase from the new. Had the step been added first, 0
    // would swing 5 x sin 15 = 1.29 instead of nothing, and 30 would swing 5 x sin 45 = 3.54
    // instead of just under 2.5.
    for (auto c : cases) {
        Place(0, 100, 40, {1, 0, c.phase});
        kind00::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.X, 100 + c.dx) << "phase " << c.phase;
        EXPECT_EQ(world.CurEnemy.Y, 45);
    }
}

TEST_F(KindsTest, Kind0FramesTurnWithItsStep) {
    // The second word is the frame, starting at 1. A step of -1 counts it down before it is shown:
    // 0, then round to 7 and 6. This is the opposite sense to SpinStep, where a minus goes
    // forward.
    Place(0, 100, 0, {-1, 1, 0});
    std::vector<int> frames;
    for (auto& s : Fly(3)) frames.push_back(s.frame);
    EXPECT_EQ(frames, (std::vector<int>{0, 7 * 32, 6 * 32}));
}

TEST_F(KindsTest, Kind0FiresAimedAtRandomAboutOnceInAHundredFrames) {
    Spawn(0, 150, 0, 3);
    int shots = 0;
    for (int i = 0; i < 3000; ++i) {
        // Without the reset the enemy would fall 5 a frame and soon be gone. Phase 0 also stops
        // the sideways swing, so the muzzle is the same each time: 150 + 15 = 165 across, and 0 +
        // 5 fallen + 15 = 20 down.
        world.CurEnemy.Y = 0;  // held high and still, so every shot starts in the field
        world.CurEnemy.X = 150;
        world.CurEnemy.Work[kind00::WeavePhase] = 0;
        auto run = Fly(1);
        for (auto& s : run[0].shots) {
            ++shots;
            EXPECT_EQ(s.x, 165);
            EXPECT_EQ(s.y, 20);
            EXPECT_EQ(s.angle, 90);  // ship centre (165, 412) is straight below
            EXPECT_NEAR(s.speed, 10, 1e-3);
            EXPECT_EQ(s.sheet, 0);
        }
    }
    // One shot in about 100 frames gives some 30 in 3000. The limits are wide so that only a
    // clearly wrong rate fails.
    EXPECT_GT(shots, 10);
    EXPECT_LT(shots, 60);
}

// --- kind 1 -------------------------------------------------------------------

TEST_F(KindsTest, Kind1DivesBrakesClimbsAndFiresExactlyTwice) {
    for (uint64_t seed : kSeeds) {
        Spawn(1, 150, -60, seed);
        // Both words are read before the flight, as the expected path is worked out from their
        // values at spawn.
        const int dive = world.CurEnemy.Work[kind01::DiveLeft];
        const int dx = world.CurEnemy.Work[kind01::SideSpeed];
        ASSERT_GE(dive, 18);
        ASSERT_LE(dive, 27);
        auto run = Fly(dive + 12);
        // The speed drops by 3 a frame from the dive's 12 until it reaches -12, then holds. The
        // sideways speed goes on unchanged through dive and climb, so x is the start plus dx for
        // each frame flown.
        std::vector<int> climb = {9, 6, 3, 0, -3, -6, -9, -12, -12, -12, -12, -12};
        for (int i = 0; i < dive; ++i) {
            EXPECT_EQ(Dy(run, i, -60), 12);
            EXPECT_EQ(run[i].frame, 0);
        }
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(Dy(run, dive + i, -60), climb[i]) << "seed " << seed << " climb frame " << i;
            EXPECT_EQ(run[dive + i].frame, 32 * std::min(i + 1, 8));  // frames 1..8, then 8 for good
            EXPECT_EQ(run[dive + i].x, 150 + dx * (dive + i + 1));
        }
        EXPECT_EQ(ShotFrames(run, Count::Bullets), (std::vector<int>{dive + 4, dive + 6})) << "seed " << seed;
        // Climb frames 4 and 6 have moves of -3 and -9, so both shots come when it is already
        // rising.
        for (int f : {dive + 4, dive + 6}) {
            ASSERT_EQ(run[f].shots.size(), 1u);
            EXPECT_EQ(run[f].shots[0].x, run[f].x + 15);  // from where it stands after the move
            EXPECT_EQ(run[f].shots[0].y, run[f].y + 15);
            EXPECT_EQ(run[f].shots[0].angle, Norm(AngleToPlayer(run[f].x + 15, run[f].y + 15)));
        }
    }
}

// --- kinds 2 and 3: countdowns with reloads ----------------------------------

TEST_F(KindsTest, Kind2FiresWhenItsTimerRunsOutAndAgainAfterTheReload) {
    for (uint64_t seed : kSeeds) {
        Spawn(2, 150, -48, seed);
        const int first = world.CurEnemy.Work[kind02::ShotTimer];
        // A timer of n fires on the call after n waiting ones, so the shot falls on the last of
        // these frames, index first. Stopping right there leaves the fresh reload in the timer, to
        // be read before it counts down.
        auto run = Fly(first + 1);
        const int reload = world.CurEnemy.Work[kind02::ShotTimer];
        EXPECT_GE(reload, 14);
        EXPECT_LE(reload, 25);
        auto more = Fly(reload + 1);
        // Joined into one run so that indices and moves carry on across the seam. With first = 3
        // and a reload of 14, the shots are at 3 and 3 + 14 + 1 = 18.
        run.insert(run.end(), more.begin(), more.end());
        EXPECT_EQ(ShotFrames(run, Count::Bullets), (std::vector<int>{first, first + reload + 1})) << "seed " << seed;
        for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(Dy(run, i, -48), 6);
        const Step& s = run[first];
        ASSERT_EQ(s.shots.size(), 1u);
        EXPECT_EQ(s.shots[0].x, s.x + 15);
        EXPECT_EQ(s.shots[0].y, s.y + 20);
        EXPECT_NEAR(s.shots[0].speed, 12.5, 1e-3);
        EXPECT_EQ(s.shots[0].sheet, 3);
    }
}

TEST_F(KindsTest, Kind3FiresAFiveWayFanCentredOnTheShip) {
    Spawn(3, 60, -70, 5);
    const int first = world.CurEnemy.Work[kind03::ShotTimer];
    const int dx = world.CurEnemy.Work[kind03::SideSpeed];
    auto run = Fly(first + 1);
    // ShotFrames lists a frame once for each shot. Five entries here and five shots in the last
    // step together mean that nothing was fired earlier.
    EXPECT_EQ(ShotFrames(run, Count::Bullets).size(), 5u);
    const Step& s = run[first];
    EXPECT_EQ(s.x, 60 + dx * (first + 1));
    EXPECT_EQ(s.y, -70 + 4 * (first + 1));
    ASSERT_EQ(s.shots.size(), 5u);
    const int a = AngleToPlayer(s.x + 27, s.y + 32);
    // The fan runs from 30 degrees before the aim to 30 after it in steps of 15, so shot 2 goes
    // straight at the ship. Norm brings the sums back into the range the shots store.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.shots[i].angle, Norm(a - 30 + 15 * i));
        EXPECT_EQ(s.shots[i].x, s.x + 27);
        EXPECT_EQ(s.shots[i].y, s.y + 32);
        EXPECT_EQ(s.shots[i].sheet, 1);
    }
    EXPECT_GE(world.CurEnemy.Work[kind03::ShotTimer], 40);
    EXPECT_LE(world.CurEnemy.Work[kind03::ShotTimer], 49);
}

TEST_F(KindsTest, ReloadsCoverTheirWholeRange) {
    // Each case sets its word so that a single run draws a new value. Kinds 2 and 3 count down, so
    // 0 is due; kind 7 counts up, and 50 becomes 51, the end of its cycle.
    struct Case { int16_t kind, word, due; int lo, hi; } cases[] = {
        {2, 1, 0, 14, 25}, {3, 1, 0, 40, 49}, {7, 0, 50, 0, 7}};
    SeedRnd(17);
    for (auto c : cases) {
        // Both start outside the possible values, so the first draw replaces them. The checks ask
        // for equality, so both ends of a range must really turn up within the 400 draws, not just
        // hold as limits.
        int lo = 1000, hi = -1000;
        for (int i = 0; i < 400; ++i) {
            Place(c.kind, 100, 0, {});
            world.CurEnemy.Work[c.word] = c.due;
            kKinds[c.kind](world.CurEnemy);
            lo = std::min<int>(lo, world.CurEnemy.Work[c.word]);
            hi = std::max<int>(hi, world.CurEnemy.Work[c.word]);
            // Cleared after each round, so the shots of 400 rounds, five at a time for kind 3, do
            // not pile up.
            for (auto& t : world.Entamas) t.Frame = -1;
        }
        EXPECT_EQ(lo, c.lo) << "kind " << c.kind;
        EXPECT_EQ(hi, c.hi) << "kind " << c.kind;
    }
}

TEST_F(KindsTest, SpinningKindsShowFramesAsWideAsThemselves) {
    struct Case { int16_t kind; int width; int16_t dirWord, frameWord; } cases[] = {
        {2, 32, 2, 0}, {3, 56, 3, 0}, {5, 48, 2, 0}};
    for (auto c : cases) {
        Place(c.kind, 100, 0, {});
        world.CurEnemy.Work[c.frameWord] = 0;
        world.CurEnemy.Work[c.dirWord] = 1;
        world.CurEnemy.Work[1] = 100;  // no shot, no phase change that matters
        std::vector<int> frames;
        for (auto& s : Fly(2)) frames.push_back(s.frame);
        // The frame returned is an offset into the sheet, the index times the kind's width. From
        // index 0 a plus direction goes back to 7 and then 6, so kind 3 shows 7 x 56 = 392 and
        // then 336.
        EXPECT_EQ(frames, (std::vector<int>{7 * c.width, 6 * c.width})) << "kind " << c.kind;
    }
}

// --- kind 4 -------------------------------------------------------------------

TEST_F(KindsTest, Kind4SpringsTowardsItsColumnRoundingHalfToEven) {
    // The velocity first changes by 1 towards the column, then X moves by 0.3 of the new velocity.
    // In the first case 4 becomes 5 and 10 + 1.5 rounds to 12; the old velocity would give 11.2
    // and so 11.
    struct Case { int16_t x, home, vel; int wantX, wantVel; } cases[] = {
        {10, 20, 4, 12, 5},    // 10 + 1.5 = 11.5 -> 12
        {11, 20, 4, 12, 5},    // 11 + 1.5 = 12.5 -> 12
        {20, 20, 3, 21, 3},    // on the column: no change in velocity, 20.9 -> 21
        {10, 0, -4, 8, -5},    // 8.5 -> 8
        {30, 0, 1, 30, 0},
    };
    for (auto c : cases) {
        Place(4, c.x, 0, {c.home, c.vel, 20});
        kind04::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.X, c.wantX) << "x " << c.x << " vel " << c.vel;
        EXPECT_EQ(world.CurEnemy.Work[kind04::SideSpeed], c.wantVel);
        EXPECT_EQ(world.CurEnemy.Y, 2);
    }
}

TEST_F(KindsTest, Kind4FiresBurstsOfEightInEvery32Frames) {
    Spawn(4, 100, -73, 11);
    const int phase = world.CurEnemy.Work[kind04::BurstPhase];
    EXPECT_TRUE(world.CurEnemy.Work[kind04::HomeX] == 94 || world.CurEnemy.Work[kind04::HomeX] == 106);
    // Two whole cycles of 32, so there are 16 shots whatever the starting phase. From phase 30 the
    // bursts are frames 2 to 9 and 34 to 41.
    auto run = Fly(64);
    std::vector<int> want;
    for (int i = 0; i < 64; ++i)
        if (((phase + i) & 31) < 8) want.push_back(i);
    EXPECT_EQ(ShotFrames(run, Count::Bullets), want);
    for (int i : want) {
        ASSERT_EQ(run[i].shots.size(), 1u);
        const Shot& s = run[i].shots[0];
        EXPECT_EQ(s.x, run[i].x + 63);
        EXPECT_EQ(s.y, run[i].y + 60);
        EXPECT_GT(s.speed, 10 - 1e-3);  // 11 with up to 1 either way
        EXPECT_LT(s.speed, 12);
        EXPECT_EQ(s.sheet, 1);
    }
}

// --- kind 5 -------------------------------------------------------------------

TEST_F(KindsTest, Kind5StopsDropsSevenShotsRingsOnceAndLeavesUp) {
    for (uint64_t seed : kSeeds) {
        Spawn(5, 140, -92, seed);
        const int down = world.CurEnemy.Work[kind05::Phase];
        auto run = Fly(down + 40);
        // The phase counts down to 0 over the fall at 8 a frame and goes on below it: -1 to -7
        // brake, -8 to -21 stand still, -22 to -28 speed up again, and from -29 it climbs at a
        // steady 8.
        std::vector<int> path(down, 8);
        for (int v : {7, 6, 5, 4, 3, 2, 1}) path.push_back(v);
        for (int i = 0; i < 14; ++i) path.push_back(0);  // 13 frames of shots, then the ring
        for (int v : {-1, -2, -3, -4, -5, -6, -7}) path.push_back(v);
        while (path.size() < run.size()) path.push_back(-8);
        for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(Dy(run, i, -92), path[i]) << "seed " << seed << " frame " << i;

        int straight = 0, ringFrames = 0;
        for (size_t i = 0; i < run.size(); ++i) {
            const int t = down - 1 - int(i);  // the phase counter after frame i
            for (auto& s : run[i].shots) {
                EXPECT_EQ(s.x, run[i].x + 23);
                EXPECT_EQ(s.y, run[i].y + 90);
            }
            // The number of shots tells the two attacks apart. Single shots fall on the even
            // counts from -8 to -20, which makes seven; the ring follows on -21, the last still
            // frame.
            if (run[i].shots.size() == 1) {
                EXPECT_TRUE(t <= -8 && t >= -20 && t % 2 == 0) << "t " << t;
                EXPECT_EQ(run[i].shots[0].angle, 90);
                EXPECT_NEAR(run[i].shots[0].speed, 20, 1e-3);
                EXPECT_EQ(run[i].shots[0].sheet, 2);
                ++straight;
            } else if (!run[i].shots.empty()) {
                EXPECT_EQ(t, -21);
                ASSERT_EQ(run[i].shots.size(), 12u);
                const int a = AngleToPlayer(run[i].x + 23, run[i].y + 90);
                // Twelve shots 30 degrees apart close the full circle, with the first one aimed at
                // the ship.
                for (int k = 0; k < 12; ++k) {
                    EXPECT_EQ(run[i].shots[k].angle, Norm(a + 30 * k));
                    EXPECT_EQ(run[i].shots[k].sheet, 0);
                }
                ++ringFrames;
            }
        }
        EXPECT_EQ(straight, 7);
        EXPECT_EQ(ringFrames, 1);
    }
}

// --- kind 6 -------------------------------------------------------------------

TEST_F(KindsTest, Kind6MovesEightAlongItsHeadingRoundingEachAxisDown) {
    // Only rounding down turns the tiny negative cosine at 270 into -1; cutting off the fraction
    // would give 0. Heading -90 points the same way but has a tiny positive cosine, so dx is 0.
    // The frames fit 16 steps of 22.5 degrees: heading 45 gives 101 - 45 = 56, and 56 / 22.5
    // rounds down to 2.
    struct Case { int16_t heading; int dx, dy, frame; } cases[] = {
        {270, -1, -8, 8 * 32},  // cos 270 is a hair below 0
        {90, 0, 8, 0},
        {0, 8, 0, 4 * 32},
        {180, -8, 0, 12 * 32},
        {-90, 0, -8, 8 * 32},  // a first-frame heading straight from the aim: 101 - h used as it is
        {45, 5, 5, 2 * 32},
    };
    for (auto c : cases) {
        Place(6, 100, 200, {c.heading, 30});
        world.MyX = 100 + 200;  // far off to the side, only the move matters here
        const int16_t f = kind06::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.X, 100 + c.dx) << "heading " << c.heading;
        EXPECT_EQ(world.CurEnemy.Y, 200 + c.dy) << "heading " << c.heading;
        EXPECT_EQ(f, c.frame) << "heading " << c.heading;
    }
}

TEST_F(KindsTest, Kind6KeepsItsHeadingOnlyWithTheShipDeadBehind) {
    // Flying right (heading 0) from (200, 200): after the move its centre is
    // (223, 215). The ship's centre 208 to the left, dy above or below it,
    // gives the bearings 178 to 181.
    struct Case { int16_t dy, age; int bearing, want; } cases[] = {
        {0, 5, 180, 0},    {2, 5, 179, 0},    {-5, 5, 181, 350}, {5, 5, 178, 10},
        {0, 30, 180, 0},   {2, 30, 179, 0},   {-5, 30, 181, 10}, {5, 30, 178, 350},
    };
    // The turn depends on the bearing less the heading, here just the bearing. Up to 178 it adds
    // the turn, above 180 it subtracts it, and 179 and 180 leave the heading alone. At age 5 the
    // turn is 10, so 178 gives 10 and 181 gives 350; at age 30 it is -10 and the two swap.
    for (auto c : cases) {
        world.MyX = 0;
        world.MyY = static_cast<int16_t>(200 + c.dy);
        Place(6, 200, 200, {0, c.age});
        kind06::Run(world.CurEnemy);
        ASSERT_EQ(Norm(AngleToPlayer(223, 215)), c.bearing);
        EXPECT_EQ(world.CurEnemy.Work[kind06::Heading], c.want) << "bearing " << c.bearing << " age " << c.age;
    }
}

TEST_F(KindsTest, Kind6HomesFiresAtAge23AndTurnsAway) {
    Spawn(6, 20, 0, 2);
    // The first heading is aimed from the enemy's corner and kept without Norm. Later turns aim
    // from its centre, 15 further in each way.
    EXPECT_EQ(world.CurEnemy.Work[kind06::Heading], AngleToPlayer(20, 0));
    auto run = Fly(40);
    EXPECT_EQ(ShotFrames(run, Count::Bullets), (std::vector<int>{22}));  // age 23
    const Step& s = run[22];
    ASSERT_EQ(s.shots.size(), 1u);
    EXPECT_EQ(s.shots[0].x, s.x + 15);
    EXPECT_EQ(s.shots[0].y, s.y + 15);
    EXPECT_EQ(s.shots[0].angle, Norm(AngleToPlayer(s.x + 15, s.y + 15)));
    EXPECT_NEAR(s.shots[0].speed, 11, 1e-3);

    // Replay the heading from the path's own figures: each frame's turn is
    // towards the ship (r = 10) before age 23, then away (22, then 10).
    Spawn(6, 20, 0, 2);
    // The same spawn and seed give the same flight again, this time stepped by hand so that the
    // heading can be read after each frame.
    int16_t h = world.CurEnemy.Work[kind06::Heading];
    for (int age = 1; age <= 40; ++age) {
        kind06::Run(world.CurEnemy);
        // Taken after the run, since the kind moves first and then turns by the bearing from its
        // new place.
        const int16_t a = AngleToPlayer(world.CurEnemy.X + 15, world.CurEnemy.Y + 15);
        const int l = Norm(a - h);
        const int r = age <= 22 ? 10 : (age <= 26 ? -22 : -10);
        int want = h;
        if (l <= 178) want = h + r;
        else if (l > 180) want = h - r;
        EXPECT_EQ(world.CurEnemy.Work[kind06::Heading], Norm(want)) << "age " << age;
        // Carries on from the real heading, not the expected one, so one wrong turn fails at its
        // own age and does not spoil the ages after it.
        h = world.CurEnemy.Work[kind06::Heading];
    }
    // By then it has turned its back on the ship.
    const int l = Norm(AngleToPlayer(world.CurEnemy.X + 15, world.CurEnemy.Y + 15) - h);
    // 180 would be exactly away from the ship. The turns come in steps of 10 or 22 and the ship's
    // bearing shifts as it flies, hence 30 degrees of room on each side.
    EXPECT_GE(l, 150);
    EXPECT_LE(l, 210);
}

// --- kind 7 -------------------------------------------------------------------

TEST_F(KindsTest, Kind7FiresLeftGunFirstInEveryCycle) {
    Spawn(7, 100, -142, 9);
    const int start = world.CurEnemy.Work[kind07::Phase];
    ASSERT_GE(start, -8);
    ASSERT_LE(start, -1);
    auto run = Fly(51 - start);  // up to the frame with n = 51, the last of the cycle
    int shots = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        // The phase goes up before it is used, so frame 0 has n = start + 1. The shots fall on n =
        // 32, 36, 40, 44 and 48, which makes five, the odd one being a left.
        const int n = start + 1 + int(i);
        EXPECT_EQ(Dy(run, i, -142), n <= 30 ? 3 : 1) << "n " << n;
        if (n > 30 && n % 4 == 0) {
            ASSERT_EQ(run[i].shots.size(), 1u) << "n " << n;
            const int gun = (shots % 2 == 0) ? 32 : 96;  // left, right, left, right, left
            EXPECT_EQ(run[i].shots[0].x, run[i].x + gun) << "n " << n;
            EXPECT_EQ(run[i].shots[0].y, run[i].y - 1 + 40);  // fired before the creep
            EXPECT_NEAR(run[i].shots[0].speed, 16, 1e-3);
            EXPECT_EQ(run[i].shots[0].sheet, 3);
            ++shots;
        } else {
            EXPECT_TRUE(run[i].shots.empty()) << "n " << n;
        }
    }
    EXPECT_EQ(shots, 5);
    // n = 51 starts the cycle over from 0 to 7, with the left gun first again.
    const int restart = world.CurEnemy.Work[kind07::Phase];
    ASSERT_GE(restart, 0);
    ASSERT_LE(restart, 7);
    // Runs up to n = 32, the first shot of the new cycle. The last shot before the restart, at n =
    // 48, was also from the left gun, so a plain alternation carried over would fire the right one
    // here.
    auto next = Fly(32 - restart);
    ASSERT_EQ(next.back().shots.size(), 1u);
    EXPECT_EQ(next.back().shots[0].x, next.back().x + 32);
}

// --- kind 8 -------------------------------------------------------------------

TEST_F(KindsTest, Kind8FiresThreeShotsStandingStillThenLeavesUp) {
    for (uint64_t seed : kSeeds) {
        Spawn(8, 150, -32, seed);
        const int c0 = world.CurEnemy.Work[kind08::Phase];
        const int vx = world.CurEnemy.Work[kind08::LeaveDX], vy = world.CurEnemy.Work[kind08::LeaveDY];
        ASSERT_LT(vy, 0);
        auto run = Fly(60 - c0);
        std::vector<int> want;
        // Turns a count into a frame index: frame 0 already shows c0 + 1. With c0 = 0 the shots
        // are on frames 26, 29 and 32. The comparison with the frame before a shot needs the first
        // index to be at least 1.
        for (int c : {27, 30, 33}) want.push_back(c - c0 - 1);
        EXPECT_EQ(ShotFrames(run, Count::Bullets), want) << "seed " << seed;
        for (int i : want) {
            ASSERT_EQ(run[i].shots.size(), 1u);
            EXPECT_EQ(Dy(run, i, -32), 0);
            EXPECT_EQ(run[i].x, run[i - 1].x);
            EXPECT_EQ(run[i].shots[0].x, run[i].x + 15);
            EXPECT_EQ(run[i].shots[0].y, run[i].y + 15);
            EXPECT_EQ(run[i].shots[0].sheet, 0);
        }
        // From c = 44 on it flies at its full leaving velocity.
        const size_t last = run.size() - 1;
        EXPECT_EQ(run[last].x - run[last - 1].x, vx);
        EXPECT_EQ(Dy(run, last, -32), vy);
    }
}

TEST_F(KindsTest, Kind8LeavingRampRoundsTheWholeSum) {
    // d = c - 34; X = CInt(X + d x Work(1) x 0.1).
    struct Case { int16_t c, x, vx; int wantX; } cases[] = {
        {34, 100, 5, 100},  // d 1: 100.5 -> 100
        {34, 101, 5, 102},  // 101.5 -> 102
        {36, 100, -5, 98},  // d 3: 98.5 -> 98
        {42, 100, 8, 107},  // d 9: 107.2 -> 107
        {43, 100, 8, 108},  // c = 44 is full speed
    };
    for (auto c : cases) {
        Place(8, c.x, 100, {c.c, c.vx, -6, 1, 0});
        kind08::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.X, c.wantX) << "c " << c.c + 1 << " x " << c.x;
    }
}

// --- kind 9 -------------------------------------------------------------------

TEST_F(KindsTest, Kind9RisesHangsFiresAndNeverMovesSideways) {
    for (uint64_t seed : kSeeds) {
        Spawn(9, 150, 470, seed);
        const int n0 = world.CurEnemy.Work[kind09::Phase];
        auto run = Fly(60 - n0);
        int twoWay = 0, single = 0;
        for (size_t i = 0; i < run.size(); ++i) {
            const int n = n0 + 1 + int(i);
            EXPECT_EQ(run[i].x, 150);
            int dy, frame;
            // It rises at 12, brakes from -10 at n = 30 to 0 at n = 35, creeps up by 1 to n = 41,
            // then speeds up from 0 at n = 42 to -11 at n = 53 and so back to 12. The frame
            // follows: 6 down to 1, 0 while creeping, then 1 up to 6 by whole division, (53 - 40)
            // / 2 = 6, and 7 at full speed.
            if (n < 30 || n > 53) dy = -12, frame = 7;
            else if (n <= 35) dy = 2 * n - 70, frame = 36 - n;
            else if (n <= 41) dy = -1, frame = 0;
            else dy = 42 - n, frame = (n - 40) / 2;
            EXPECT_EQ(Dy(run, i, 470), dy) << "n " << n;
            EXPECT_EQ(run[i].frame, frame * 40) << "n " << n;
            const auto& shots = run[i].shots;
            if (shots.empty()) continue;
            const int a = AngleToPlayer(150 + 20, run[i].y + 28);
            for (auto& s : shots) {
                EXPECT_EQ(s.x, 170);
                EXPECT_EQ(s.y, run[i].y + 28);
                EXPECT_EQ(s.sheet, 1);
            }
            if (n == 37) {
                ASSERT_EQ(shots.size(), 2u);
                EXPECT_EQ(shots[0].angle, Norm(a - 20));
                EXPECT_EQ(shots[1].angle, Norm(a + 20));
                ++twoWay;
            } else {
                // The only other count allowed to fire, so a shot at any n but 37 and 40 fails
                // here.
                EXPECT_EQ(n, 40);
                ASSERT_EQ(shots.size(), 1u);
                EXPECT_EQ(shots[0].angle, Norm(a));
                ++single;
            }
        }
        EXPECT_EQ(twoWay, 1) << "seed " << seed;
        EXPECT_EQ(single, 1) << "seed " << seed;
    }
}

// --- through the table ----------------------------------------------------------

TEST_F(KindsTest, EveryKindLeavesTheFieldOnItsOwn) {
    // Kind 9 starts below the others, at 470, because it enters from the bottom and rises.
    struct Case { int16_t kind, x, y; } cases[] = {
        {0, 150, -32}, {1, 150, -32}, {2, 150, -48}, {3, 140, -70}, {4, 100, -73},
        {5, 140, -92}, {6, 20, -32},  {7, 100, -142}, {8, 150, -32}, {9, 150, 470}};
    for (auto c : cases) {
        const int frames = FramesUntilGone(c.kind, c.x, c.y, 1000);
        // A Life of 0 tells an enemy that left from one that was still flying when the 1000 frames
        // ran out. The lower limit on frames catches one that is removed right after its spawn.
        EXPECT_EQ(world.Enemies[0].Life, 0) << "kind " << c.kind << " still in the field";
        EXPECT_GT(frames, 10) << "kind " << c.kind;
    }
}

} // namespace
} // namespace kv::test
