// SPDX-License-Identifier: GPL-3.0-or-later
// Bosses 128 to 130: growth, entries and climbs, swings and walks, attack
// cycles, the heavy beam and the edge shots of a boss that lost its parts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/arith.h"
#include "base/rnd.h"
#include "base/trace.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bosses/bosses.h"
#include "play/enemy/spawn.h"
#include "support/enemy_fixture.h"

namespace kv::test {
namespace {

using BossFn = Behaviour;
// Tests three boss behaviours frame by frame. A test brings a boss into a known state with Spawn
// or Place, runs frames through Step, and then reads world.CurEnemy, the shots returned, the
// sounds recorded and the pixels in Ksmap. The cycle counter moves on before the behaviour acts on
// it, so a test that wants frame e places the boss with e - 1. Where chance matters, the test
// draws the numbers itself and then reseeds, so that the boss meets the same sequence.
BossFn BossBehaviour(int16_t kind) { return kind == 128 ? boss128::Run : (kind == 129 ? boss129::Run : boss130::Run); }

class Bosses : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // A full shield and no hit in progress: the ship can be hurt unless a test sets MyHit, as
        // those that run into the beam mostly do.
        world.Shield = 100;
        world.MyHit = 0;
    }

    void Spawn(int16_t kind, uint64_t rndSeed = 5) { EnemyTest::Spawn(kind, 0, 0, rndSeed); }

    // The values in work fill the boss's Work slots from the first on, and their meaning differs
    // by kind: for 128 the cycle count comes first, for 129 fourth and for 130 third.
    void Place(int16_t kind, int16_t x, int16_t y, int16_t w, int16_t h, std::initializer_list<int16_t> work) {
        EnemyTest::Place(kind, x, y, work);
        world.CurEnemy.W = w;
        world.CurEnemy.H = h;
        world.CurEnemy.Life = 100;
    }

    // Runs the current boss one frame and returns what it fired.
    std::vector<Shot> Step() {
        // The expectation sits inside the callback, so each frame run by a test also checks that
        // the behaviour returns -1.
        return Fired([] { EXPECT_EQ(BossBehaviour(world.CurEnemy.Kind)(world.CurEnemy), -1); });
    }

    // Frames run until pred holds (at most limit); returns how many ran.
    template <typename P> int StepUntil(P pred, int limit) {
        // The condition is tested before the first frame, so the result is 0 if it holds already.
        // Running into the limit returns the limit, which shows up in the callers that compare the
        // count.
        int n = 0;
        while (!pred() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    int EffectCount(int id) const {
        int n = 0;
        for (const auto& s : plat->sounds) n += s.id == id;
        return n;
    }
};

// --- kind 128 ----------------------------------------------------------------

TEST_F(Bosses, Boss128GrowsIn37FramesCentredWithoutFiring) {
    Spawn(128);
    Enemy& e = world.CurEnemy;
    ASSERT_EQ(e.W, 11);
    std::vector<std::vector<int>> boxes;
    int frames = 0;
    while (e.W < 176 && frames < 100) {
        EXPECT_TRUE(Step().empty()) << "frame " << frames;
        boxes.push_back({e.X, e.Y, e.W, e.H});
        ++frames;
        // Integer halves of the space left: at 12 x 11 this gives (333 - 12) / 2 = 160 and (190 -
        // 11) / 2 = 89, the first box below.
        EXPECT_EQ(e.X, (333 - e.W) / 2);
        EXPECT_EQ(e.Y, (190 - e.H) / 2);
    }
    EXPECT_EQ(frames, 37);
    EXPECT_EQ(boxes.front(), (std::vector<int>{160, 89, 12, 11}));
    EXPECT_EQ(boxes.back(), (std::vector<int>{78, 15, 176, 160}));
    EXPECT_EQ(e.Work[boss128::AttackCycle], 0) << "no cycle count while growing";
    EXPECT_EQ(e.Work[boss128::FallSpeed], 0);
}

TEST_F(Bosses, Boss128FirstFullSizeFrameStartsTheCycleAndTheSwing) {
    Spawn(128);
    Enemy& e = world.CurEnemy;
    StepUntil([&] { return e.W >= 176; }, 100);
    // Read before the step, because the frame moves the boss first and may then turn it, leaving
    // the opposite sign in DirX.
    const int16_t d = e.Work[boss128::DirX];
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(e.Work[boss128::AttackCycle], 1);
    EXPECT_EQ(e.Y, 16) << "from y 15 at speed 0 the swing starts downward";
    EXPECT_EQ(e.Work[boss128::FallSpeed], 1);
    EXPECT_EQ(e.X, 78 + 4 * d);
    EXPECT_EQ(e.W, 176);
    EXPECT_EQ(e.H, 160);
}

TEST_F(Bosses, Boss128SwingsBetween15And45) {
    Place(128, 78, 15, 176, 160, {127, 1, 0});
    int lo = 1000, hi = -1000;
    // The start position itself is not recorded: the first Y seen is 16, so the lowest value of 15
    // shows that the boss really comes back up.
    for (int i = 0; i < 16; ++i) {   // c 128..143: no bullets to disturb anything
        Step();
        lo = std::min<int>(lo, world.CurEnemy.Y);
        hi = std::max<int>(hi, world.CurEnemy.Y);
    }
    for (int i = 0; i < 300; ++i) {
        world.CurEnemy.X = 78;   // keep it off the edges
        Step();
        lo = std::min<int>(lo, world.CurEnemy.Y);
        hi = std::max<int>(hi, world.CurEnemy.Y);
    }
    EXPECT_EQ(lo, 15);
    // The limits fit a speed that changes by one a frame toward y 30: from 15 at speed 0 it passes
    // 16, 18, 21, 25, 30, 35, 39, 42 and 44, reaches 45 and returns the same way.
    EXPECT_EQ(hi, 45);
}

// In c 128..143 the sideways turn is the frame's only random number, so the
// seed tells which frames turn.
TEST_F(Bosses, Boss128TurnsAtRandomAboutOnceIn20Frames) {
    int turns = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRnd(seed);
        std::vector<double> r;
        // Draws the 16 numbers in advance; reseeding after Place then hands the same ones to the
        // boss, one for each frame.
        for (int i = 0; i < 16; ++i) r.push_back(Rnd());
        Place(128, 78, 30, 176, 160, {127, 1, 0});
        SeedRnd(seed);
        // From x 78 at 4 pixels a frame, 16 frames reach at most 142 and at least 14, so no edge
        // can force a turn and chance alone decides.
        int16_t d = 1, x = 78;
        for (int i = 0; i < 16; ++i) {
            Step();
            x = static_cast<int16_t>(x + 4 * d);
            if (r[i] < 0.05) {
                d = static_cast<int16_t>(-d);
                ++turns;
            }
            ASSERT_EQ(world.CurEnemy.X, x) << "seed " << seed << " frame " << i;
            ASSERT_EQ(world.CurEnemy.Work[boss128::DirX], d) << "seed " << seed << " frame " << i;
        }
    }
    // Guards against a test that passes without a single turn: 640 draws at 1 in 20 should give
    // about 32.
    EXPECT_GT(turns, 0);
    EXPECT_EQ(RndCount(), 16u);
}

TEST_F(Bosses, Boss128TurnsInwardOncePastAnEdge) {
    // The boss may stand from x 0 to 333 - 176 = 157. Landing on 0 or 157 is still inside; -1 or
    // 161 forces the turn.
    struct Case { int16_t x, d; int newX; bool forced; int wantD; } cases[] = {
        {2, -1, -2, true, 1},     {3, -1, -1, true, 1},   {4, -1, 0, false, -1},
        {159, 1, 163, true, -1},  {157, 1, 161, true, -1}, {153, 1, 157, false, 1},
    };
    for (auto c : cases) {
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            SeedRnd(seed);
            const double r = Rnd();
            Place(128, c.x, 30, 176, 160, {127, c.d, 0});
            SeedRnd(seed);
            Step();
            int want = c.wantD;
            // A forced turn leaves no room for the random one, or the boss could be sent straight
            // back out past the edge.
            if (!c.forced && r < 0.05) want = -want;
            ASSERT_EQ(world.CurEnemy.X, c.newX);
            ASSERT_EQ(world.CurEnemy.Work[boss128::DirX], want) << "x " << c.x << " seed " << seed;
        }
    }
}

TEST_F(Bosses, Boss128AttackCycle) {
    // One full cycle from c 1, the boss held still so the guns stay put.
    Place(128, 78, 30, 176, 160, {0, 1, 0});
    struct Seen { int c, x; std::vector<Shot> shots; };
    std::vector<Seen> run;
    for (int i = 0; i < 256; ++i) {
        // The counters run on freely while position and speed are put back before each step; the
        // sideways move of the frame itself remains, which is why x is stored with the shots.
        world.CurEnemy.X = 78;
        world.CurEnemy.Y = 30;
        world.CurEnemy.Work[boss128::FallSpeed] = 0;
        auto shots = Step();
        run.push_back({world.CurEnemy.Work[boss128::AttackCycle], world.CurEnemy.X, shots});
    }
    for (const Seen& s : run) {
        const int c = s.c;
        size_t want = 0;
        // (c & 9) == 8 picks even counts with the 8 bit set: 8, 10, 12, 14, then 24, 26 and so on.
        // The next line picks 71, 87, 103 and 119.
        if (c <= 63) want = (c & 9) == 8 ? 2 : 0;
        else if (c <= 127) want = (c & 15) == 7 ? 7 : 0;
        else if (c <= 143) want = 0;
        else if (c <= 191) want = (c & 3) == 0 ? 1 : 0;
        else want = 1;
        ASSERT_EQ(s.shots.size(), want) << "c " << c;
    }
    // Y is held at 30 and never moves in these frames (speed 0 + Sgn(0)).
    auto at = [&](int c) -> const std::vector<Shot>& { return run[c - 1].shots; };
    EXPECT_EQ(at(8)[0].y, 30 + 150);
    EXPECT_EQ(at(8)[1].y, 30 + 150);
    EXPECT_EQ(at(8)[0].x, run[7].x + 20);
    // The two guns mirror each other across the boss: 20 + 156 is its width of 176, as is 35 + 141
    // for the shoulder pair below.
    EXPECT_EQ(at(8)[1].x, run[7].x + 156);
    EXPECT_EQ(at(71)[0].y, 30 + 130);
    EXPECT_EQ(at(144)[0].y, 30 + 60);
    EXPECT_EQ(at(144)[0].x, run[143].x + 35) << "the shoulder guns take turns";
    EXPECT_EQ(at(148)[0].x, run[147].x + 141);
    for (int c = 192; c <= 255; ++c) {
        // The spiral turns 7 degrees a frame: 45 at c 192, 52 at c 193, and back through 0 at c
        // 237, where 45 + 315 = 360.
        EXPECT_EQ(at(c)[0].angle, (45 + 7 * (c - 192)) % 360) << "c " << c;
        EXPECT_EQ(at(c)[0].y, 30 + 63);
    }
}

TEST_F(Bosses, Boss128FanFromTheMouthIsAimedAndFlashes) {
    world.MyX = 150;
    world.MyY = 300;
    Place(128, 78, 30, 176, 160, {70, 1, 0});   // c = 71
    SeedRnd(3);
    auto shots = Step();
    ASSERT_EQ(shots.size(), 7u);
    const int px = world.CurEnemy.X + 87, py = world.CurEnemy.Y + 130;
    // Adding 360 before the remainder keeps the step positive where the fan crosses from 359 to 0.
    // Seven shots 15 degrees apart span 90.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ((shots[i].angle - shots[i - 1].angle + 360) % 360, 15);
    EXPECT_EQ(shots[0].x, px);
    EXPECT_EQ(shots[0].y, py);
    EXPECT_EQ(shots[3].sheet, 1);
    // the muzzle flash: a filled yellow circle of radius 16 around the mouth
    EXPECT_EQ(Ksmap.Row(py)[px + 10], NearestIndex(0x0000FFFF));
}

// --- kind 129 ----------------------------------------------------------------

TEST_F(Bosses, Boss129DropsClimbsAndOpensAtE216) {
    Spawn(129);
    Enemy& e = world.CurEnemy;
    ASSERT_EQ(e.Y, -232);
    // The entry speed changes sign at the lowest point, which ends the drop: from -232 to 106 is
    // 338 pixels in 13 frames. The climb then covers 91 pixels in 13 more.
    const int entry = StepUntil([&] { return e.Work[boss129::EntrySpeed] < 0; }, 50);
    EXPECT_EQ(entry, 13);
    EXPECT_EQ(e.Y, 106);
    EXPECT_EQ(e.Work[boss129::EntrySpeed], -2);
    const int climb = StepUntil([&] { return e.Y <= 19; }, 50);
    EXPECT_EQ(climb, 13);
    EXPECT_EQ(e.Y, 15);
    EXPECT_EQ(e.X, 86);
    EXPECT_EQ(e.Work[boss129::AttackCycle], 215) << "no cycle before the main phase";
    EXPECT_EQ(plat->sounds.size(), 0u);
    Step();
    EXPECT_EQ(e.Work[boss129::AttackCycle], 216);
    EXPECT_EQ(e.Y, 16);
    EXPECT_EQ(e.Work[boss129::WalkCounter], 1);
}

TEST_F(Bosses, Boss129ChargeBeamRecoilAndRecovery) {
    world.SoundOn = -1;
    world.MyHit = 1;   // keep the ship out of it
    Place(129, 86, 17, 160, 200, {-2, 0, 1, 216});   // e 217 next
    std::vector<int> ys;
    for (int e = 217; e <= 260; ++e) {
        Step();
        // Entry e - 217 of ys belongs to frame e, which the checks after the loop rely on.
        ys.push_back(world.CurEnemy.Y);
        if (e == 220) {
            EXPECT_EQ(EffectCount(1007), 1);
        }
        if (e == 239) {
            EXPECT_EQ(EffectCount(1008), 0);
        }
        if (e == 240) {
            EXPECT_EQ(EffectCount(1008), 1);
        }
    }
    EXPECT_EQ(ys[240 - 217], 9) << "recoil of 8 pixels";
    // The recoil throws the boss from 17 to 9 at e 240; it comes back one pixel a frame, so 241
    // gives 10 and 248 gives 17 again.
    for (int e = 241; e <= 248; ++e) EXPECT_EQ(ys[e - 217], 9 + (e - 240)) << "e " << e;
    for (int e = 248; e <= 260; ++e) EXPECT_EQ(ys[e - 217], 17);
}

TEST_F(Bosses, Boss129EffectsOnlyWithSoundOn) {
    world.SoundOn = 0;
    Place(129, 86, 17, 160, 200, {-2, 0, 1, 219});
    // These 25 frames run e 220 to 244, past both points where the sound test above expects an
    // effect, 220 and 240.
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_EQ(plat->sounds.size(), 0u);
}

TEST_F(Bosses, Boss129BeamDamage) {
    // Boss at (86, 17): the beam hurts a ship with 90 < MyX < 210 and MyY > 191.
    struct Case { int16_t e, myX, myY, myHit; bool hurt; } cases[] = {
        {241, 150, 300, 0, true},  {241, 91, 300, 0, true},   {241, 209, 300, 0, true},
        {241, 90, 300, 0, false},  {241, 210, 300, 0, false}, {241, 150, 192, 0, true},
        {241, 150, 191, 0, false}, {241, 150, 300, 5, false}, {269, 150, 300, 0, true},
        {270, 150, 300, 0, false}, {279, 150, 300, 0, false}, {239, 150, 300, 0, false},
    };
    for (auto c : cases) {
        plat->sounds.clear();
        HitTracer trace;
        tracer = &trace;
        world.SoundOn = -1;
        world.Shield = 100;
        world.MyX = c.myX;
        world.MyY = c.myY;
        world.MyHit = c.myHit;
        BitBlt(Ksmap, 0, 0, 333, 461, Ksmap, 0, 0, BLACKNESS);
        Place(129, 86, 17, 160, 200, {-2, 0, 1, static_cast<int16_t>(c.e - 1)});
        Step();
        // Must be reset before trace goes out of scope at the end of the pass, or the tracer would
        // point at a dead object.
        tracer = nullptr;
        const auto where = ::testing::Message() << "e " << c.e << " ship " << c.myX << "," << c.myY << " hit " << c.myHit;
        if (c.hurt) {
            EXPECT_EQ(world.Shield, 88) << where;
            // A hit costs 12 of the 100 shield points and sets MyHit, which then keeps the beam
            // from hurting again in the frames that follow; the tracer receives the shield after
            // the loss.
            EXPECT_EQ(world.MyHit, 17) << where;
            EXPECT_EQ(EffectCount(1003), 1) << where;
            EXPECT_EQ(trace.hits, std::vector<int>{88}) << where;
        } else {
            EXPECT_EQ(world.Shield, 100) << where;
            EXPECT_EQ(world.MyHit, c.myHit) << where;
            EXPECT_EQ(EffectCount(1003), 0) << where;
            EXPECT_TRUE(trace.hits.empty()) << where;
        }
        EXPECT_NE(Ksmap.Row(5)[5], NearestIndex(0x00FFFFFF)) << "no white flash, " << where;
    }
}

TEST_F(Bosses, Boss129BeamAndFadeWidths) {
    const uint8_t yellow = NearestIndex(0x0000FFFF);
    // r is the half width around the beam's centre line, x 166. For e 241 the pixel at 166 + 58 =
    // 224 is yellow and the one at 226 is not.
    struct Case { int16_t e; int r; } cases[] = {{240, 60}, {241, 58}, {270, 60}, {275, 15}, {279, 1}};
    for (auto c : cases) {
        world.MyHit = 1;
        BitBlt(Ksmap, 0, 0, 333, 461, Ksmap, 0, 0, BLACKNESS);
        Place(129, 86, 17, 160, 200, {-2, 0, 1, static_cast<int16_t>(c.e - 1)});
        Step();
        const int cx = 86 + 80;
        EXPECT_EQ(Ksmap.Row(440)[cx], yellow) << "e " << c.e;
        EXPECT_EQ(Ksmap.Row(440)[cx + c.r], yellow) << "e " << c.e;
        EXPECT_NE(Ksmap.Row(440)[cx + c.r + 2], yellow) << "e " << c.e;
        EXPECT_EQ(Ksmap.Row(460)[cx - c.r], yellow) << "down to the bottom, e " << c.e;
    }
}

// The jagged lines on the window are never seen, but they use up one random
// number for the step and one per point, in that order.
TEST_F(Bosses, Boss129WindowLinesDrawTheirRandomNumbers) {
    struct Case { int16_t e; int stepBase; } cases[] = {{221, 8}, {239, 8}, {241, 12}, {268, 12}};
    for (auto c : cases) {
        for (uint64_t seed : {1u, 2u, 3u, 9u}) {
            world.MyHit = 1;
            SeedRnd(seed);
            // Repeats the boss's own first draw to learn the step: 8 to 11 pixels during the
            // charge, 12 to 15 during the beam.
            const int t = Int(Rnd() * 4) + c.stepBase;
            Place(129, 86, 17, 160, 200, {-2, 0, 1, static_cast<int16_t>(c.e - 1)});
            SeedRnd(seed);
            Step();
            int points = 0;
            // Points run from y 207 down to 460. A step of 8 gives 32 points, so with the draw for
            // the step itself 33 numbers are used.
            for (int v = 17 + 190; v <= 460; v += t) ++points;
            EXPECT_EQ(RndCount(), static_cast<uint64_t>(1 + points)) << "e " << c.e << " seed " << seed;
        }
    }
}

// In 50..79 the aimed shot comes every fourth frame (e Mod 4 = 0), with the
// side cannons firing every frame beside it.
TEST_F(Bosses, Boss129SideCannonsWithTheAimedShot) {
    struct Case { int16_t e; bool aimed; bool cannons; } cases[] = {
        {48, true, false}, {49, false, false}, {50, false, true}, {52, true, true}, {79, false, true}, {80, false, false},
    };
    for (auto c : cases) {
        Place(129, 86, 17, 160, 200, {-2, 0, 1, static_cast<int16_t>(c.e - 1)});
        auto shots = Step();
        // The flags count as 0 or 1: at e 52 both hold, giving 1 + 2 = 3 shots. The aimed shot
        // comes first in the list, so i skips it to reach the cannon pair.
        ASSERT_EQ(shots.size(), size_t(c.aimed) + 2 * size_t(c.cannons)) << "e " << c.e;
        size_t i = 0;
        if (c.aimed) {
            EXPECT_EQ(shots[0].x, 86 + 80);
            EXPECT_EQ(shots[0].y, 17 + 43);
            EXPECT_LE(shots[0].sheet, 1);
            i = 1;
        }
        if (c.cannons) {
            EXPECT_EQ(shots[i].x, 86 + 6) << "e " << c.e;
            EXPECT_EQ(shots[i + 1].x, 86 + 154) << "e " << c.e;
            for (size_t k : {i, i + 1}) {
                EXPECT_EQ(shots[k].y, 17 + 220);
                EXPECT_EQ(shots[k].angle, 90);
                EXPECT_EQ(shots[k].sheet, 2);
            }
        }
    }
}

TEST_F(Bosses, Boss129AttackCounts) {
    Place(129, 86, 17, 160, 200, {-2, 0, 1, 279});   // e 0 next
    for (int e = 0; e < 280; ++e) {
        // Set again before each step, because 30 frames of counting would start the walk.
        world.CurEnemy.Work[boss129::WalkCounter] = 0;   // hold it in its pause
        world.MyHit = 1;
        auto shots = Step();
        size_t want = 0;
        if (e <= 49) want = e % 2 == 0 ? 1 : 0;
        else if (e <= 79) want = (e % 4 == 0 ? 1 : 0) + 2;
        else if (e >= 100 && e <= 144) want = e % 2 == 0 ? 2 : 0;
        else if (e >= 160 && e <= 199) want = e % 3 == 0 ? 3 : 0;
        // The stretches without a branch above, such as 80 to 99 and 200 to 279, must stay without
        // shots; the beam is not counted as one.
        ASSERT_EQ(shots.size(), want) << "e " << e;
    }
}

TEST_F(Bosses, Boss129WalksAfterItsPauseAndTurnsAtTheEdges) {
    // The counter rises before it is tested: 29 becomes 30 and the boss still stands, 30 becomes
    // 31 and it walks.
    struct Case { int16_t x, dir, counter; int wantX, wantDir, wantCounter; } cases[] = {
        {86, 1, 29, 86, 1, 30},     // 30th frame of the pause
        {86, 1, 30, 87, 1, 31},     // walking
        {86, -1, 50, 85, -1, 51},
        {0, -1, 50, -1, 1, 51},     // past the left edge: turns back
        {173, 1, 50, 174, -1, 51},  // past 333 - 160
        {172, 1, 50, 173, 1, 51},
    };
    for (auto c : cases) {
        world.MyHit = 1;
        Place(129, c.x, 17, 160, 200, {-2, c.counter, c.dir, 90});   // e 91: nothing fired
        Step();
        EXPECT_EQ(world.CurEnemy.X, c.wantX) << "x " << c.x;
        EXPECT_EQ(world.CurEnemy.Work[boss129::WalkDir], c.wantDir) << "x " << c.x;
        EXPECT_EQ(world.CurEnemy.Work[boss129::WalkCounter], c.wantCounter) << "x " << c.x;
    }
    // After 100 frames it walks once more and draws a new direction.
    Place(129, 86, 17, 160, 200, {-2, 100, 1, 90});
    Step();
    EXPECT_EQ(world.CurEnemy.X, 87);
    EXPECT_EQ(world.CurEnemy.Work[boss129::WalkCounter], 0);
    // The new direction is drawn at random, so the sign is left open.
    EXPECT_EQ(std::abs(world.CurEnemy.Work[boss129::WalkDir]), 1);
}

// --- kind 130 ----------------------------------------------------------------

TEST_F(Bosses, Boss130DescendsIn78FramesAndStartsItsCycleAt0) {
    // The slot held an old cycle value; the descent starts the cycle afresh.
    world.Enemies[0].Work[boss130::AttackCycle] = 77;
    Spawn(130);
    Enemy& e = world.CurEnemy;
    ASSERT_EQ(e.Y, -220);
    int frames = 0;
    // Stops at the first Y above 13. From -220 to 14 is 234 pixels, which at 3 a frame makes the
    // 78 frames.
    while (e.Y <= 13 && frames < 200) {
        EXPECT_TRUE(Step().empty());
        ++frames;
    }
    EXPECT_EQ(frames, 78);
    EXPECT_EQ(e.Y, 14);
    EXPECT_EQ(e.X, 66);
    EXPECT_EQ(e.Work[boss130::AttackCycle], 0);
    auto shots = Step();   // e 1: nothing
    EXPECT_EQ(e.Work[boss130::AttackCycle], 1);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(e.Y, 15) << "bobs downward from 14";
}

TEST_F(Bosses, Boss130BobsAndSweeps) {
    Place(130, 66, 20, 200, 140, {1, 2, 10});
    int lo = 1000, hi = -1000, xlo = 1000, xhi = -1000;
    for (int i = 0; i < 400; ++i) {
        world.Enemies[1].Life = 1;
        Step();
        lo = std::min<int>(lo, world.CurEnemy.Y);
        hi = std::max<int>(hi, world.CurEnemy.Y);
        xlo = std::min<int>(xlo, world.CurEnemy.X);
        xhi = std::max<int>(xhi, world.CurEnemy.X);
    }
    EXPECT_EQ(lo, 14);
    EXPECT_EQ(hi, 26);
    // The sweep moves 2 pixels a frame and turns once past an edge, 0 or 333 - 200 = 133. Starting
    // from the even x 66, it goes one step beyond each: -2 and 134.
    EXPECT_EQ(xlo, -2);
    EXPECT_EQ(xhi, 134);
}

TEST_F(Bosses, Boss130EdgeShotsOnlyOnceBothPartsAreGone) {
    // Counts 8, 9 and 16 lie where the boss's own cycle fires nothing, so whatever is counted
    // comes from the edges. In x, 0 and 199 are the first and last columns of the 200 pixel body.
    struct Case { int16_t life1, life2, e; int shots, x; } cases[] = {
        {0, 0, 16, 1, 0},    {0, 0, 8, 1, 199},  {0, 0, 9, 0, 0},
        {1, 0, 16, 0, 0},    {0, 1, 16, 0, 0},   {3, 5, 8, 0, 0},
    };
    for (auto c : cases) {
        world.Enemies[1].Life = c.life1;
        world.Enemies[2].Life = c.life2;
        Place(130, 66, 20, 200, 140, {1, 2, static_cast<int16_t>(c.e - 1)});
        auto shots = Step();
        ASSERT_EQ(shots.size(), static_cast<size_t>(c.shots)) << "lives " << c.life1 << "," << c.life2 << " e " << c.e;
        if (c.shots) {
            // The shot starts from the position after this frame's move: 66 + 2 = 68 across and 20
            // + 1 = 21 down.
            EXPECT_EQ(shots[0].x, 68 + c.x);
            EXPECT_EQ(shots[0].y, 21 + 96);
            EXPECT_EQ(shots[0].sheet, 4);
        }
    }
}

TEST_F(Bosses, Boss130AttackCycle) {
    Place(130, 66, 20, 200, 140, {1, 2, 119});   // e 0 next
    for (int e = 0; e < 120; ++e) {
        world.Enemies[1].Life = 1;   // a part alive: no edge shots
        auto shots = Step();
        size_t want = 0;
        if (e <= 5) want = e % 2 == 0 ? 1 : 0;
        else if (e >= 20 && e <= 59) want = (e & 15) == 0 ? 3 : ((e & 15) == 8 ? 4 : 0);
        else if (e >= 70 && e <= 109) want = 4;
        ASSERT_EQ(shots.size(), want) << "e " << e;
        if (e >= 70 && e <= 109) {
            const int gx = world.CurEnemy.X + (e % 2 == 0 ? 70 : 130);
            EXPECT_EQ(shots[0].x, gx) << "e " << e;
            // Turns 17 degrees a frame: e 70 gives 170, and e 82 gives 374, which wraps to 14.
            EXPECT_EQ(shots[0].angle, (17 * (e - 60)) % 360) << "e " << e;
        }
    }
}

TEST_F(Bosses, BossesDrawTheirMasksWhateverSpflgEnSays) {
    settings.spflgEn = 0;
    // A sprite sheet with a white mask row would leave the background; a black
    // mask row cuts a hole: fill the mask black and the background white.
    Picture saved[3] = {Pic(BossSheet(0)), Pic(BossSheet(1)), Pic(BossSheet(2))};
    for (int k : {0, 1, 2}) std::fill(Pic(BossSheet(k)).px.begin(), Pic(BossSheet(k)).px.end(), uint8_t{0});
    struct Case { int16_t kind, x, y, w, h; std::initializer_list<int16_t> work; } cases[] = {
        {128, 78, 30, 176, 160, {127, 1, 0}},
        {129, 86, 17, 160, 200, {-2, 0, 1, 90}},
        {130, 66, 20, 200, 140, {1, 2, 10}},
    };
    for (const auto& c : cases) {
        BitBlt(Ksmap, 0, 0, 333, 461, Ksmap, 0, 0, WHITENESS);
        world.Enemies[1].Life = 1;
        Place(c.kind, c.x, c.y, c.w, c.h, c.work);
        Step();
        // With the whole sheet at 0 the image pass, an OR, leaves white as it is; just the AND
        // with the mask can turn this pixel to 0.
        EXPECT_EQ(Ksmap.Row(world.CurEnemy.Y + 5)[world.CurEnemy.X + 100], 0) << "kind " << c.kind;
    }
    for (int k : {0, 1, 2}) Pic(BossSheet(k)) = saved[k];
}

} // namespace
} // namespace kv::test
