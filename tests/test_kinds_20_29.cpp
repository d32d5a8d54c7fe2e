// SPDX-License-Identifier: GPL-3.0-or-later
// Kinds 20 to 29: paths, frames, shots, lasers, beams and the gate's hand-over.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/arith.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/effects.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bosses/boss_core.h"
#include "play/enemy/bullets.h"
#include "play/enemy/kinds/kinds.h"
#include "play/enemy/lasers.h"
#include "play/enemy/spawn.h"
#include "play/enemy/table.h"
#include "play/player/collide.h"
#include "support/enemy_fixture.h"

namespace kv::test {
namespace {

using KindFn = Behaviour;
// Indexed by kind - 20, so the order matters. The fixture runs behaviours through this array, and
// one separate test compares it with the table.
const KindFn kKinds[10] = {kind20::Run, kind21::Run, kind22::Run, kind23::Run, kind24::Run, kind25::Run, kind26::Run, kind27::Run, kind28::Run, kind29::Run};

// Keeps two ways of setting up apart: Place builds the current enemy by hand and leaves slot 0
// alone, while Occupy fills a slot with a neighbour or carrier. The surface helpers then measure
// what was drawn as lists of lit columns.
class Kinds2Test : public EnemyTest {
protected:
    // The kinds run straight, not through the table (that has its own check).
    Kinds2Test() : EnemyTest([](int kind) { return kKinds[kind - 20]; }) {}

    // The base set-up runs first, and the sound list is emptied last, so each test counts only the
    // sounds it causes itself.
    void SetUp() override {
        EnemyTest::SetUp();
        world.SoundOn = -1;
        plat->sounds.clear();
    }

    // An enemy set up by hand as the current one, the table left as it was:
    // the catalogue's size, the Work words a test needs, the rest 0.
    void Place(int16_t kind, int16_t x, int16_t y, std::initializer_list<int16_t> work) {
        // Slot 0 may already hold a carrier, so it is set aside, freed for the spawn and put back
        // afterwards. Without that, placing a rider would overwrite the carrier it is meant to
        // follow.
        const Enemy keep = world.Enemies[0];
        world.Enemies[0].Life = 0;
        SpawnEnemy(kind, x, y);
        Enemy e = world.Enemies[0];
        world.Enemies[0] = keep;
        // Removes the start values that the spawn put in, some of them random, so that Work holds
        // nothing but the listed words. The list must not be longer than Work, because the loop
        // does not check.
        std::memset(e.Work, 0, sizeof e.Work);
        int i = 0;
        for (int16_t w : work) e.Work[i++] = w;
        world.CurEnemy = e;
    }

    // A live slot of the table holding a plain enemy of some other kind.
    static void Occupy(int slot, int16_t kind = 0, int16_t x = 100, int16_t y = 100) {
        Enemy& e = world.Enemies[slot];
        // Wipes the slot completely, so nothing of an earlier occupant's Work or state is left.
        e = Enemy{};
        e.Kind = kind;
        e.X = x;
        e.Y = y;
        e.W = 32;
        e.H = 32;
        e.Life = 5;
    }

    // Counts the recorded media commands that begin with "play " and mention the file; rfind with
    // position 0 matches at the very start only. Open, stop or close commands for the same file
    // are thus left out.
    int MusicCalls(const char* name) const {
        int n = 0;
        for (auto& m : plat->mci)
            if (m.rfind("play ", 0) == 0 && m.find(name) != std::string::npos) ++n;
        return n;
    }

    // A sheet made all one non-black colour in its image row and opaque in
    // its mask row, so that what a kind draws can be measured on the surface.
    static void SolidSheet(Picture& p, uint8_t colour = 7) {
        // Rows above the middle get the colour and those below it 0, which is the opaque mask. The
        // colour must not be 0, or the drawing could not be told from a cleared surface.
        for (int y = 0; y < p.h; ++y) std::memset(p.Row(y), y < p.h / 2 ? colour : 0, p.w);
    }
    static void ClearSurface() { std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0); }
    // Lit columns of one surface row between x0 and x1 (inclusive).
    static std::vector<int> LitColumns(int row, int x0, int x1) {
        std::vector<int> c;
        // Columns are clipped to the surface, so a caller may pass a range that sticks out. The
        // row is not clipped and has to exist.
        for (int x = std::max(x0, 0); x <= std::min(x1, Ksmap.w - 1); ++x)
            if (Ksmap.Row(row)[x] != 0) c.push_back(x);
        return c;
    }
};

TEST(Kinds2Words, TheTableRunsEachKindsOwnBehaviour) {
    for (int k = 20; k < 30; ++k) EXPECT_EQ(BehaviourOf(k), kKinds[k - 20]) << "kind " << k;
}

// --- kind 20 ------------------------------------------------------------------

TEST_F(Kinds2Test, Kind20FiresThreeFansAtClock036SweepingAcrossTheShip) {
    // Clock 36 is four steps short of the wrap at 40, so the first fan falls on frame index 3. The
    // next round starts 40 frames later, on index 43, and 50 frames just take in its third fan.
    Place(20, 100, 0, {0, -1, 36});
    auto run = Fly(50);
    // Clock 37, 38, 39, 0 (frame 3), ... 3 (frame 6), 6 (frame 9), then 0 again at frame 43.
    EXPECT_EQ(ShotFrames(run), (std::vector<int>{3, 6, 9, 43, 46, 49}));
    const int clocks[] = {0, 3, 6};
    for (int k = 0; k < 3; ++k) {
        const Step& s = run[3 + 3 * k];
        ASSERT_EQ(s.shots.size(), 3u);
        const int a = AngleToPlayer(s.x + 28, s.y + 52);
        for (int i = 0; i < 3; ++i) {
            // The ship's direction stays inside the fan while it sweeps. Clock 0 covers a to a +
            // 30, clock 3 covers a - 15 to a + 15 and clock 6 covers a - 30 to a.
            EXPECT_EQ(s.shots[i].angle, Norm(a - 5 * clocks[k] + 15 * i)) << "clock " << clocks[k];
            EXPECT_EQ(s.shots[i].x, s.x + 28);
            EXPECT_EQ(s.shots[i].y, s.y + 52);
            EXPECT_NEAR(s.shots[i].speed, 11.5, 1e-3);
            EXPECT_EQ(s.shots[i].sheet, 0);
        }
    }
    // Frames step by Work(1) = -1 and wrap; it falls 3 a frame.
    EXPECT_EQ(run[0].frame, 7 * 56);
    EXPECT_EQ(run[1].frame, 6 * 56);
    EXPECT_EQ(run[49].y, 150);
}

TEST_F(Kinds2Test, Kind20sFirstFanComesOnItsTwentySixthToThirtyFifthFrame) {
    for (uint64_t seed : kSeeds) {
        Spawn(20, 100, -66, seed);
        const int clock = world.CurEnemy.Work[kind20::AttackClock];
        auto run = Fly(36);
        auto f = ShotFrames(run);
        ASSERT_FALSE(f.empty());
        // The clock counts up to 40, so a start of 14 gives the 26th frame and a start of 5 the
        // 35th. Adding 1 turns the index into a count of frames.
        EXPECT_EQ(f[0] + 1, 40 - clock) << "seed " << seed;
        EXPECT_GE(f[0] + 1, 26);
        EXPECT_LE(f[0] + 1, 35);
    }
}

// --- kinds 21 and 24: unfolding ---------------------------------------------

TEST_F(Kinds2Test, Kinds21And24AreImmuneWhileUnfoldingAndWholeOnTheLastFrame) {
    struct Case { int16_t kind; int frames, width; } cases[] = {{21, 8, 32}, {24, 16, 112}};
    for (auto c : cases) {
        ResetWorld();
        Spawn(c.kind, 100, 50, 3);
        ASSERT_EQ(world.CurEnemy.W, 0);
        for (int i = 0; i < c.frames; ++i) {
            // Run is called directly so that the returned frame and the width can be checked on
            // each single step. While unfolding, the kind draws itself and returns -1.
            const int16_t f = kKinds[c.kind - 20](world.CurEnemy);
            EXPECT_EQ(f, -1) << "kind " << c.kind << " frame " << i;
            // The width stays 0, which keeps shots from hitting, until the last unfolding step
            // sets the real one. That is one call before the table takes over the drawing.
            EXPECT_EQ(world.CurEnemy.W, i + 1 < c.frames ? 0 : c.width) << "kind " << c.kind << " frame " << i;
            EXPECT_EQ(world.CurEnemy.X, 100);
            EXPECT_EQ(world.CurEnemy.Y, 50);
        }
        EXPECT_EQ(kKinds[c.kind - 20](world.CurEnemy), 0) << "kind " << c.kind << " is drawn by the table once whole";
        EXPECT_EQ(world.CurEnemy.W, c.width);
    }
}

TEST_F(Kinds2Test, AShotPassesThroughAnUnfoldingScoutAndHitsItOnceWhole) {
    SeedRnd(3);
    SpawnEnemy(21, 100, 200);
    for (int frame = 1; frame <= 9; ++frame) {
        // The other shots are parked off the field and shot 0 is put back in place on each round,
        // so one round can take at most one life.
        for (auto& m : world.Mytamas) m.Y = -16;
        world.Mytamas[0].X = 110;
        world.Mytamas[0].Y = 205;
        // The hit test comes before the enemy's own step. The width is set in step 8, so the shot
        // of round 9 is the first to find it and takes the life from 2 to 1.
        CheckHits();
        EXPECT_EQ(world.Enemies[0].Life, frame <= 8 ? 2 : 1) << "frame " << frame;
        world.CurEnemy = world.Enemies[0];
        kind21::Run(world.CurEnemy);
        world.CurEnemy.X = 100;   // held in place for the shot
        world.CurEnemy.Y = 200;
        world.Enemies[0] = world.CurEnemy;
    }
}

TEST_F(Kinds2Test, Kind24UnfoldsCentredOnItsMiddleLine) {
    SolidSheet(Pic(EnemySheet(24)));
    Spawn(24, 100, 50, 3);
    const int widths[] = {10, 12, 14, 16, 18, 20, 24, 28, 32, 38, 44, 52, 62, 74, 88, 104};
    for (int w : widths) {
        ClearSurface();
        kind24::Run(world.CurEnemy);
        auto lit = LitColumns(90, 0, 332);
        ASSERT_EQ(int(lit.size()), w);
        // The middle lies between columns 155 and 156, since 100 + 112 / 2 = 156. A width of 10
        // lights 151 to 160, and the widths are even, so both sides grow alike.
        EXPECT_EQ(lit.front(), 156 - w / 2);
        EXPECT_EQ(lit.back(), 155 + w / 2);
        // Row 143 is the first below the picture, which covers rows 50 to 142.
        EXPECT_TRUE(LitColumns(50 + 93, 0, 332).empty());   // 93 rows high
    }
}

TEST_F(Kinds2Test, Kind21FliesOffAtItsVelocityAndFiresAimedAfterItsTimer) {
    for (uint64_t seed : kSeeds) {
        Spawn(21, 150, 100, seed);
        // Read at the spawn, before the eight unfolding frames. The timer does not run during
        // those, so the shot comes on frame number timer of the flight itself.
        const int timer = world.CurEnemy.Work[kind21::ShotTimer];
        Fly(8);
        // The velocity is read only after unfolding and then predicts the whole path, so it must
        // not change in flight.
        const int vx = world.CurEnemy.Work[kind21::VelX], vy = world.CurEnemy.Work[kind21::VelY];
        EXPECT_LE(std::abs(vx), 7);
        EXPECT_LE(std::abs(vy), 7);
        EXPECT_GE(vx * vx + vy * vy, 25) << "a length of 7, each axis rounded down";
        auto run = Fly(timer);
        for (int i = 0; i < timer; ++i) {
            EXPECT_EQ(run[i].x, 150 + vx * (i + 1));
            EXPECT_EQ(run[i].y, 100 + vy * (i + 1));
            EXPECT_EQ(run[i].frame, 0);
        }
        const Step& s = run[timer - 1];
        ASSERT_EQ(ShotFrames(run), (std::vector<int>{timer - 1})) << "seed " << seed;
        EXPECT_EQ(s.shots[0].x, s.x + 16);
        EXPECT_EQ(s.shots[0].y, s.y + 16);
        EXPECT_EQ(s.shots[0].angle, Norm(AngleToPlayer(s.x + 16, s.y + 16)));
        EXPECT_NEAR(s.shots[0].speed, 12, 1e-3);
        EXPECT_EQ(s.shots[0].sheet, 0);
        EXPECT_GE(world.CurEnemy.Work[kind21::ShotTimer], 15);
        EXPECT_LE(world.CurEnemy.Work[kind21::ShotTimer], 24);
    }
}

// --- kind 22 ------------------------------------------------------------------

TEST_F(Kinds2Test, Kind22FrameFollowsItsSidewaysSpeedTruncatingTowardZero) {
    // The direction is added to the speed first, with limits at -6 and 6, and the frame is 3 plus
    // half the new speed. A speed of -4 becomes -3, and -3 / 2 is cut to -1, so the frame is 2;
    // rounding down would give 1.
    struct Case { int16_t speed, dir; int want, frame; } cases[] = {
        {-4, 1, -3, 2}, {-2, 1, -1, 3}, {0, 1, 1, 3}, {1, 1, 2, 4}, {4, 1, 5, 5},
        {5, 1, 6, 6},   {6, 1, 6, 6},   {-6, 1, -6, 0}, {-5, -1, -6, 0}, {-3, -1, -4, 1},
    };
    for (auto c : cases) {
        Place(22, 100, 50, {0, c.dir, c.speed});
        const int16_t f = kind22::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.Work[kind22::SideSpeed], c.want) << "speed " << c.speed;
        EXPECT_EQ(f, c.frame * 40) << "speed " << c.speed;
        EXPECT_EQ(world.CurEnemy.X, 100 + c.want);
        EXPECT_EQ(world.CurEnemy.Y, 59);
    }
}

TEST_F(Kinds2Test, Kind22DropsThenFiresAWideThreeWayShotOnce) {
    // Work(0) = 3 gives three frames of straight fall at 8 each, down to y 24, with the level
    // frame 3 * 40 = 120. The fan comes on the last of them, and after that the fall is 9 a frame.
    Place(22, 100, 0, {3, 1, 0});
    auto run = Fly(6);
    EXPECT_EQ(ShotFrames(run), (std::vector<int>{2}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run[i].frame, 120);
    const Step& s = run[2];
    EXPECT_EQ(s.y, 24);
    ASSERT_EQ(s.shots.size(), 3u);
    // The muzzle is 20 right and 20 down of the corner: 24 + 20 = 44. Aiming from the height
    // before the move would use 36 instead.
    const int a = AngleToPlayer(120, 44);   // from the new Y
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.shots[i].angle, Norm(a - 40 + 40 * i));
        EXPECT_EQ(s.shots[i].sheet, 3);
        EXPECT_NEAR(s.shots[i].speed, 12, 1e-3);
    }
    EXPECT_EQ(run[3].y - run[2].y, 9);
}

// --- kind 23 ------------------------------------------------------------------

TEST_F(Kinds2Test, Kind23GlidesAFifthOfTheWayRoundedTowardZero) {
    // Post at the carrier (100, 40) + (Work(0), 100).
    struct Case { int16_t x, y, offset; int wantX, wantY; } cases[] = {
        {0, 0, 108, 41, 28},        // 208 x 0.2 = 41.6 -> 41; 140 x 0.2 = 28
        {204, 137, 108, 204, 137},  // 4 and 3 short: a fifth is below one, no move
        {100, 200, -52, 90, 188},   // -10.4 -> -10; -12
        {52, 144, -52, 52, 144},    // -0.8 -> 0 (rounding down would creep on to 51)
    };
    Occupy(0, 29, 100, 40);
    for (auto c : cases) {
        Place(23, c.x, c.y, {c.offset, 60});
        kind23::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.X, c.wantX) << "x " << c.x;
        EXPECT_EQ(world.CurEnemy.Y, c.wantY) << "y " << c.y;
    }
}

TEST_F(Kinds2Test, Kind23VanishesWithItsCarrierAndIsDrawnOnceMore) {
    SolidSheet(Pic(EnemySheet(23)));
    world.Enemies[0].Life = 0;
    Place(23, 100, 200, {108, 40});
    // The enemy goes into slot 1 because this test runs the real table, and slot 0 has to stay the
    // dead carrier.
    world.Enemies[1] = world.CurEnemy;
    ClearSurface();
    UpdateEnemies();
    EXPECT_EQ(world.Enemies[1].Life, 0);
    EXPECT_EQ(world.Enemies[1].X, 100);   // no move
    // Row 230 crosses the picture 30 rows below its top; the full 72 columns show that it was
    // drawn in the same pass that ended it.
    EXPECT_EQ(LitColumns(230, 0, 332).size(), 72u);
    // Frame 9 is the resting state of a bomb slot.
    for (auto& b : world.Bombs) EXPECT_EQ(b.Frame, 9) << "no explosion";
    for (auto& t : world.Entamas) EXPECT_LT(t.Frame, 0) << "no shot";
}

TEST_F(Kinds2Test, Kind23EscortsStreamsDartsAndComesBack) {
    Occupy(0, 29, 100, 30);
    Spawn(23, 0, -77, 9);   // left of the field: post at carrier + 108
    // The carrier holds slot 0, so the spawn went to slot 1 and has to be fetched from there
    // before flying.
    world.CurEnemy = world.Enemies[1];
    const int start = world.CurEnemy.Work[kind23::Phase];   // d runs start - 1 down to 1, then 0 and below
    auto run = Fly(start + 32);
    for (int i = 0; i < int(run.size()); ++i) {
        // The phase is lowered before it is used, so the first frame has d = start - 1. The flight
        // of start + 32 frames ends at d = -32, just past the return to escorting.
        const int d = start - 1 - i;
        const Step& s = run[i];
        if (d == 40 || d == 42) {
            ASSERT_EQ(s.shots.size(), 18u) << "d " << d;
            EXPECT_EQ(s.shots[0].sheet, 4);
            EXPECT_NEAR(s.shots[0].speed, 15, 1e-3);
        } else if (d >= 15 && d <= 30) {
            if (s.shots.empty()) continue;   // a shot from the lowest rows is dropped
            ASSERT_EQ(s.shots.size(), 1u) << "d " << d;
            // The stream gets faster as d falls: 28 - 30 / 1.5 = 8 at its start and 28 - 15 / 1.5
            // = 18 at its end, so later shots close up on the earlier ones.
            EXPECT_NEAR(s.shots[0].speed, 28 - d / 1.5, 1e-3);
            EXPECT_EQ(s.shots[0].sheet, 1);
        } else if (d == -17 || d == -21 || d == -25) {
            ASSERT_EQ(s.shots.size(), 8u) << "d " << d;
            // The three rings of the dart speed up in the same way, 8.5, then 10.5, then 12.5.
            EXPECT_NEAR(s.shots[0].speed, -d / 2.0, 1e-3);
            EXPECT_EQ(s.shots[0].sheet, 3);
        } else {
            EXPECT_TRUE(s.shots.empty()) << "d " << d;
        }
    }
    const int tx = world.CurEnemy.Work[kind23::AimX], ty = world.CurEnemy.Work[kind23::AimY];
    EXPECT_GE(tx, 0);
    EXPECT_LE(tx, 260);
    EXPECT_GE(ty, 150);
    EXPECT_LE(ty, 299);
    EXPECT_GE(world.CurEnemy.Work[kind23::Phase], 50);   // back to escorting after d = -31
    EXPECT_LE(world.CurEnemy.Work[kind23::Phase], 79);
    // Index start + 29 is d = -30, the last step before the return begins, so the position is as
    // near to the attack point as the glide gets.
    EXPECT_LE(std::abs(run[start + 29].x - tx), 4);   // halted just short of the attack point
    EXPECT_LE(std::abs(run[start + 29].y - ty), 4);
}

// --- kind 25 ------------------------------------------------------------------

TEST_F(Kinds2Test, Kind25StartsItsLaserTowardTheShipsHeight) {
    // The ship at 105 is the deciding case: it gives a speed of 0 only if the comparison uses the
    // enemy's height after the move. Against the old height of 100 the laser would go down.
    struct Case { int16_t myY; float vy; } cases[] = {{300, 11}, {10, -11}, {105, 0}};
    for (auto c : cases) {
        ResetWorld();
        Occupy(0, 29, 50, 100);
        // A timer of 0 makes the laser due at once. The carrier's x equals the remembered 50, so
        // just the height changes, from 100 to 105, and the laser starts 20 right and 56 down of
        // that corner.
        Place(25, 60, 100, {0, 50, 95});   // the carrier has come down 5 since last seen
        world.MyY = c.myY;
        kind25::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.Y, 105);
        const Laser& l = world.Lasers[0];
        ASSERT_EQ(l.State, 1) << "ship at " << c.myY;
        EXPECT_EQ(l.X, 80.0f);
        EXPECT_EQ(l.Y, 161.0f);
        EXPECT_EQ(l.VX, 0.0f);
        EXPECT_EQ(l.VY, c.vy) << "ship at " << c.myY;
        EXPECT_GE(world.CurEnemy.Work[kind25::LaserTimer], 20);
        EXPECT_LE(world.CurEnemy.Work[kind25::LaserTimer], 29);
    }
}

TEST_F(Kinds2Test, Kind25RidesItsCarrierAndFiresOnItsThirtyFirstFrame) {
    Occupy(0, 29, 50, 30);
    Spawn(25, 80, 40, 5);
    world.CurEnemy = world.Enemies[1];
    for (int i = 1; i <= 31; ++i) {
        // The carrier is moved before the rider runs, so the rider has to follow by one pixel
        // within the same frame.
        world.Enemies[0].X = static_cast<int16_t>(50 + i);
        EXPECT_EQ(kind25::Run(world.CurEnemy), -1);
        EXPECT_EQ(world.CurEnemy.X, 80 + i);
        EXPECT_EQ(world.CurEnemy.Y, 40);
        EXPECT_EQ(world.Lasers[0].State, i == 31 ? 1 : 0) << "frame " << i;
    }
}

TEST_F(Kinds2Test, Kind25ExplodesWithItsCarrier) {
    world.Enemies[0].Life = 0;
    Place(25, 60, 100, {0, 50, 95});
    EXPECT_EQ(kind25::Run(world.CurEnemy), -1);
    EXPECT_EQ(world.CurEnemy.Life, 0);
    // With its carrier dead the rider ends before its timer is looked at; the timer of 0 would
    // otherwise have started a laser here.
    EXPECT_EQ(world.Lasers[0].State, 0);
    int bombs = 0;
    for (auto& b : world.Bombs)
        if (b.Frame != 9) {
            ++bombs;
            // 60 - 8 and 100 - 8: the explosion sits 8 pixels up and left of where the rider
            // stood, with no last move added.
            EXPECT_EQ(b.X, 52);
            EXPECT_EQ(b.Y, 92);
        }
    EXPECT_EQ(bombs, 1);
}

// --- kind 26 ------------------------------------------------------------------

TEST_F(Kinds2Test, Kind26FlapsDownSixteenPerEightFramesAndFiresFromItsBody) {
    // Work(1) = 1 lets the reload run out on the first frame, so the first shot can be checked at
    // a known height.
    Place(26, 100, 0, {0, 1});
    auto run = Fly(16);
    // One flap adds 3 + 2 + 1 + 0 + 1 + 2 + 3 + 4 = 16, so after two flaps y is 32.
    const int steps[] = {3, 2, 1, 0, 1, 2, 3, 4};
    int y = 0;
    for (int i = 0; i < 16; ++i) {
        y += steps[i % 8];
        EXPECT_EQ(run[i].y, y) << "frame " << i;
        EXPECT_EQ(run[i].frame, ((i + 1) & 7) * 96);
    }
    ASSERT_EQ(run[0].shots.size(), 1u);
    const Shot& s = run[0].shots[0];
    // The muzzle is drawn at random 4 to 91 pixels in from x 100, while its height is fixed at 27
    // below the new y.
    EXPECT_GE(s.x, 104);
    EXPECT_LE(s.x, 191);
    EXPECT_EQ(s.y, 3 + 27);
    EXPECT_GE(s.speed, 7 - 1e-3);
    EXPECT_LT(s.speed, 11);
    auto f = ShotFrames(run);
    ASSERT_GE(f.size(), 2u);
    EXPECT_GE(f[1] - f[0], 12);   // reload 12 to 14, fired when it has run down to 1
    EXPECT_LE(f[1] - f[0], 14);
}

// --- kind 27 ------------------------------------------------------------------

class GateTest : public Kinds2Test {
protected:
    void SetUp() override {
        Kinds2Test::SetUp();
        // Just the tag that opens a MIDI file; the tests look at the play command that was sent,
        // not at the music.
        WriteFile(folder / "boss2.mid", "MThd");
        SetChecked(Mnu::Music, true);
        SeedRnd(4);
        SpawnEnemy(27, 0, 20);
    }
    // The gate's frame, run as the table runs it (the other slots' own
    // behaviours stay out of it), noting the effects and music it made.
    void Pass(int slot = 0) {
        // Both marks are taken before the behaviour runs, so what is noted afterwards belongs to
        // this one pass and not to the passes before it.
        const size_t s0 = plat->sounds.size();
        const int m0 = MusicCalls("boss2.mid");
        world.CurEnemy = world.Enemies[slot];
        kind27::Run(world.CurEnemy);
        world.Enemies[slot] = world.CurEnemy;
        effects.clear();
        for (size_t i = s0; i < plat->sounds.size(); ++i) effects.push_back(plat->sounds[i].id);
        music = MusicCalls("boss2.mid") - m0;
    }
    // Refilled on each pass, so a test that needs a history has to collect the entries itself.
    std::vector<int> effects;
    int music = 0;
};

TEST_F(GateTest, StaysClosedWhileAnythingLivesInSlotsOneTo31) {
    // The two ends of the range and one slot in the middle, so that a loop starting or stopping
    // one slot off is noticed.
    for (int slot : {1, 17, 31}) {
        Occupy(slot);
        for (int i = 0; i < 5; ++i) Pass();
        EXPECT_EQ(world.Enemies[0].Work[kind27::BurstLeft], 40) << "slot " << slot;
        EXPECT_EQ(world.Enemies[0].X, 0);
        EXPECT_TRUE(effects.empty());
        // Frees the slot before the next one is tried; the count of 40 must then be held by the
        // new slot alone.
        world.Enemies[slot].Life = 0;
    }
    Pass();
    EXPECT_EQ(world.Enemies[0].Work[kind27::BurstLeft], 39) << "alone, it starts to burst";
}

TEST_F(GateTest, CountsItsOwnSlotWhenItIsNotInSlotZero) {
    Enemy gate = world.Enemies[0];
    world.Enemies[0] = Enemy{};
    world.Enemies[3] = gate;
    Occupy(0);   // slot 0 itself is never counted
    // The gate looks through slots 1 to 31 without leaving itself out, so in slot 3 it is its own
    // obstacle. Sixty passes are more than the 40 that the burst would need.
    for (int i = 0; i < 60; ++i) Pass(3);
    EXPECT_EQ(world.Enemies[3].Work[kind27::BurstLeft], 40);
    EXPECT_EQ(world.Enemies[3].Life, 1);
}

TEST_F(GateTest, ShowsTheBossPictureOnlyOnceItHasBegunToBurst) {
    std::memset(Pic(EnemySheet(27)).px.data(), 7, Pic(EnemySheet(27)).px.size());   // no mask row: all picture
    SolidSheet(Pic(BossSheet(5)), 9);
    Occupy(5);
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 3);
    Pass();
    EXPECT_EQ(Ksmap.Row(20)[0], 7) << "the whole gate, opaque";
    // The gate spans rows 20 to 204 and columns 0 to 332. The corners and the middle are probed
    // while a neighbour keeps it shut, and no pixel of the boss may show through.
    EXPECT_EQ(Ksmap.Row(204)[332], 7);
    EXPECT_EQ(Ksmap.Row(100)[166], 7);
    EXPECT_EQ(Ksmap.Row(205)[100], 3);

    world.Enemies[5].Life = 0;
    world.Enemies[0].X = -100;   // halves at -100..65 and 267..432
    // Skips the burst, so the next pass goes straight on with the opening at the x set by hand.
    world.Enemies[0].Work[kind27::BurstLeft] = 0;
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 3);
    Pass();
    EXPECT_EQ(Ksmap.Row(30)[60], 7);
    EXPECT_EQ(Ksmap.Row(30)[100], 9) << "the boss behind the opening halves";
    EXPECT_EQ(Ksmap.Row(30)[245], 9);
    EXPECT_EQ(Ksmap.Row(30)[270], 7);
    // Column 80 lies between the edge of the left half and the boss picture, so the fill value 3
    // must still be there.
    EXPECT_EQ(Ksmap.Row(30)[80], 3);
}

TEST_F(GateTest, BurstsOpensAndBringsInBoss133OnTime) {
    world.SoundOn = -1;
    std::vector<int> e1005, e1009, e1008, musicAt;
    int bombs = 0;
    int bossAt = -1;
    // The loop ends on the pass that removes the gate, so the lists hold its whole life and
    // nothing from later. The limit of 100 leaves four passes to spare.
    for (int frame = 1; frame <= 100 && bossAt < 0; ++frame) {
        const int16_t before = world.BombNext;
        Pass();
        // The next-bomb index moves on when an explosion is started, so comparing it before and
        // after shows one burst per pass.
        if (world.BombNext != before) ++bombs;
        for (int id : effects) {
            if (id == 1005) e1005.push_back(frame);
            if (id == 1009) e1009.push_back(frame);
            if (id == 1008) e1008.push_back(frame);
        }
        if (music) musicAt.push_back(frame);
        if (world.Enemies[0].Life == 0) {
            bossAt = frame;
            // The gate still holds slot 0 while it brings in the boss, so the boss lands in slot
            // 1, and BossSlot has to point there.
            EXPECT_EQ(world.Enemies[1].Kind, 133);
            EXPECT_GT(world.Enemies[1].Life, 0);
            EXPECT_EQ(world.Enemies[1].X, 86);
            EXPECT_EQ(world.Enemies[1].Y, 24);
            EXPECT_EQ(world.BossSlot, 1);
        }
        if (frame == 41) {
            // The first opening step of 3 comes on pass 41, right after the 40 bursts.
            EXPECT_EQ(world.Enemies[0].X, -3);
        }
    }
    EXPECT_EQ(e1005, (std::vector<int>{3}));
    EXPECT_EQ(musicAt, (std::vector<int>{21}));
    EXPECT_EQ(bombs, 40);
    EXPECT_EQ(e1009, (std::vector<int>{41}));
    // After 55 steps x is -165, not yet past the limit; the 56th makes it -168. 40 + 56 = 96.
    EXPECT_EQ(bossAt, 96);   // 56 frames of opening: x -168 is past -166
    EXPECT_EQ(e1008, (std::vector<int>{96}));
}

TEST_F(GateTest, StaysSilentWithoutSoundAndMusic) {
    world.SoundOn = 0;
    SetChecked(Mnu::Music, false);
    // A hundred passes reach beyond the hand-over at 96, which shows that the boss arrives without
    // depending on sound or music.
    for (int i = 0; i < 100; ++i) Pass();
    EXPECT_TRUE(plat->sounds.empty());
    EXPECT_EQ(MusicCalls("boss2.mid"), 0);
    EXPECT_EQ(world.Enemies[1].Kind, 133);
}

TEST_F(GateTest, OpensSilentlyWhenItIsNotAtXZero) {
    // The opening sound belongs to the step that starts from x exactly 0, so from 5 the gate moves
    // on by 3 to 2 without it.
    world.Enemies[0].X = 5;
    world.Enemies[0].Work[kind27::BurstLeft] = 0;
    Pass();
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(world.Enemies[0].X, 2);
}

TEST_F(GateTest, SlidesDownToTwentyAndStops) {
    world.Enemies[0].Y = -10;
    // A neighbour keeps the gate shut, so just its slide is seen: 2 a pass, from -10 to 18 after
    // 14 passes and to 20 after 15.
    Occupy(5);
    std::vector<int> ys;
    for (int i = 0; i < 17; ++i) {
        Pass();
        ys.push_back(world.Enemies[0].Y);
    }
    EXPECT_EQ(ys[0], -8);
    EXPECT_EQ(ys[13], 18);
    EXPECT_EQ(ys[14], 20);
    EXPECT_EQ(ys[16], 20);
}

TEST_F(GateTest, TheCoreSinksOnFramesZeroAndFourUntilY82) {
    // The clock is stepped first and halved to give the frame: 15 wraps to 0, 7 becomes 8 and
    // shows frame 4, 10 becomes 11 and shows frame 5. The core thus sinks on clocks 0, 1, 8 and 9,
    // four pixels in a turn of 16, until it reaches 82.
    struct Case { int16_t clock, coreY; int want; } cases[] = {
        {15, 70, 71},   // next clock 0: frame 0
        {7, 70, 71},    // clock 8: frame 4
        {8, 70, 71},    // clock 9: frame 4
        {1, 70, 70},    // clock 2: frame 1
        {10, 70, 70},   // clock 11: frame 5
        {15, 81, 82},
        {15, 82, 82},
    };
    SolidSheet(Pic(EnemySheet(28)), 5);
    // The boss picture behind the gate is blacked out, or its columns would be counted as part of
    // the core.
    std::memset(Pic(BossSheet(5)).px.data(), 0, Pic(BossSheet(5)).px.size());
    for (auto c : cases) {
        world.Enemies[0].Work[CoreClock] = c.clock;
        world.Enemies[0].Work[kind27::CoreY] = c.coreY;
        world.Enemies[0].Work[kind27::BurstLeft] = 0;
        // Far enough open that the left half ends near column 135 and the right one starts near
        // 197, so columns 140 to 190 can show nothing but the core.
        world.Enemies[0].X = -30;
        ClearSurface();
        Pass();
        EXPECT_EQ(world.Enemies[0].Work[kind27::CoreY], c.want) << "clock " << c.clock << " core y " << c.coreY;
        EXPECT_EQ(world.Enemies[0].Work[CoreClock], (c.clock + 1) & 15) << "one turn of the clock a frame";
        // The wider range may hold no more lit columns than the narrow one, which shows that
        // nothing is drawn outside 150 to 181.
        EXPECT_EQ(LitColumns(c.want + 20, 140, 190), LitColumns(c.want + 20, 150, 181)) << "core at x 150";
        EXPECT_EQ(Ksmap.Row(c.want + 43)[150], 5) << "core drawn at its new y";
        EXPECT_NE(Ksmap.Row(c.want + 44)[150], 5);
    }
}

// --- kind 28 ------------------------------------------------------------------

TEST_F(Kinds2Test, Kind28OnHardKeeps240OnlyUntilItsFirstGuardedFrameAtY70) {
    SetChecked(Mnu::Hard, true);
    SetChecked(Mnu::Normal, false);
    SpawnEnemy(28, 150, 100);
    ASSERT_EQ(world.Enemies[0].Life, 240);
    world.CurEnemy = world.Enemies[0];
    // Another kind in slot 1 acts as the guard. It is added after the spawn, so the enemy under
    // test has slot 0.
    Occupy(1, 20);
    int frames = 0;
    std::vector<int> ys;
    while (world.CurEnemy.Life == 240 && frames < 60) {
        kind28::Run(world.CurEnemy);
        ys.push_back(world.CurEnemy.Y);
        ++frames;
    }
    EXPECT_EQ(world.CurEnemy.Life, 160);
    ASSERT_GE(ys.size(), 2u);
    EXPECT_EQ(ys[ys.size() - 2], 70) << "the frame that reaches 70 still keeps 240";
    EXPECT_EQ(ys.back(), 70);
    EXPECT_EQ(ys[0], 98);   // 100 - 30 \ 30 - 1
    EXPECT_EQ(world.CurEnemy.Work[kind28::AttackClock], 0) << "guarded: no attack";
}

TEST_F(Kinds2Test, Kind28IsGuardedOnlyByOtherKindsInSlotsOneTo31) {
    struct Case { int slot; int16_t kind; bool guarded; } cases[] = {
        {1, 20, true}, {31, 3, true}, {2, 28, false}, {0, 20, false}, {-1, 0, false},
    };
    for (auto c : cases) {
        ResetWorld();
        if (c.slot >= 0) Occupy(c.slot, c.kind);
        Place(28, 150, 70, {0, 119});
        world.CurEnemy.Life = 100;
        kind28::Run(world.CurEnemy);
        // A guarded frame sets the life to 160 whatever it was, so here it goes up from 100.
        // Damage done while guards live does not last.
        EXPECT_EQ(world.CurEnemy.Life, c.guarded ? 160 : 100) << "slot " << c.slot << " kind " << c.kind;
        // Alone, the clock goes from 119 to 0 and the attack cycle begins; guarded, it stands
        // still.
        EXPECT_EQ(world.CurEnemy.Work[kind28::AttackClock], c.guarded ? 119 : 0);
    }
}

TEST_F(Kinds2Test, Kind28AttacksInA120FrameCycleOnceAlone) {
    // A clock of 119 wraps on the first step, so the index f equals the attack clock throughout
    // the flight.
    Place(28, 150, 70, {0, 119});
    auto run = Fly(120);
    for (int f = 0; f < 120; ++f) {
        const Step& s = run[f];
        EXPECT_EQ(s.frame, ((f + 1) & 15) / 2 * 32);
        if (f <= 35) {
            ASSERT_EQ(s.shots.size(), 2u) << "f " << f;
            // Two sweeps run against each other on alternate frames. Even frames go up from 10 to
            // 146, odd ones come down from 146 to 10, and each shot has a partner 20 degrees
            // further on.
            const int first = f % 2 == 0 ? 4 * f + 10 : 150 - 4 * f;
            EXPECT_EQ(s.shots[0].angle, Norm(first)) << "f " << f;
            EXPECT_EQ(s.shots[1].angle, Norm(first + 20));
            EXPECT_NEAR(s.shots[0].speed, 10 + f / 20.0, 1e-3);
            EXPECT_EQ(s.shots[0].sheet, 1);
            EXPECT_EQ(s.shots[0].x, 166);
            EXPECT_EQ(s.shots[0].y, 92);
        } else if (f >= 40 && f <= 80 && f % 4 == 0) {
            ASSERT_EQ(s.shots.size(), 1u) << "f " << f;
            EXPECT_EQ(s.shots[0].angle, Norm(AngleToPlayer(166, 92)));
            EXPECT_EQ(s.shots[0].sheet, 4);
        } else if (f >= 81 && f % 5 == 0) {
            ASSERT_EQ(s.shots.size(), 18u) << "f " << f;
            EXPECT_EQ(s.shots[0].angle, Norm(AngleToPlayer(166, 92)));
            EXPECT_EQ(s.shots[0].sheet, 3);
        } else {
            EXPECT_TRUE(s.shots.empty()) << "f " << f;
        }
        EXPECT_EQ(s.y, 70);
        EXPECT_EQ(s.x, 150);
    }
}

// --- kind 29 ------------------------------------------------------------------

class CruiserTest : public Kinds2Test {
protected:
    // A cruiser at rest at (50, 30) one frame before its clock reaches t.
    void Cruiser(int16_t t) {
        // The clock goes in one lower because the behaviour steps it before use. Side speed 0
        // keeps the cruiser in its column, since reversing 0 leaves 0, and the shield and hit
        // counter are set back for a clean measurement.
        Place(29, 50, 30, {0, static_cast<int16_t>(t - 1)});
        world.Shield = 100;
        world.MyHit = 0;
    }
};

TEST_F(CruiserTest, BeamHitsOnlyStrictlyInsideItsColumnsAndBelowTheCannons) {
    // The cannons stand 46 and 126 pixels in, and a column counts when it is less than 14 away: 33
    // to 59 and 113 to 139. Downwards the ship has to be past 30 + 132. A hit counter other than
    // 0, positive or negative, keeps the beam from hurting.
    struct Case { int col, myY, myHit; bool hit; } cases[] = {
        {50 + 32, 300, 0, false}, {50 + 33, 300, 0, true}, {50 + 59, 300, 0, true},
        {50 + 60, 300, 0, false}, {50 + 112, 300, 0, false}, {50 + 113, 300, 0, true},
        {50 + 139, 300, 0, true}, {50 + 140, 300, 0, false}, {50 + 86, 300, 0, false},
        {50 + 40, 30 + 132, 0, false}, {50 + 40, 30 + 133, 0, true},
        {50 + 40, 300, 16, false}, {50 + 40, 300, -1, false},
    };
    for (auto c : cases) {
        Cruiser(40);
        plat->sounds.clear();
        // The tested column is the ship's x plus 16, so x is set back by that amount. This and the
        // hit counter come after Cruiser, which would otherwise reset the counter.
        world.MyX = static_cast<int16_t>(c.col - 16);
        world.MyY = static_cast<int16_t>(c.myY);
        world.MyHit = static_cast<int16_t>(c.myHit);
        kind29::Run(world.CurEnemy);
        EXPECT_EQ(world.Shield, c.hit ? 92 : 100) << "column " << c.col << " y " << c.myY << " hit " << c.myHit;
        // A hit costs 8 of the shield and sets the counter to 17, so the next frame of the same
        // beam cannot hurt again at once.
        EXPECT_EQ(world.MyHit, c.hit ? 17 : c.myHit);
        auto ids = SoundIds();
        EXPECT_EQ(ids, c.hit ? (std::vector<int>{1008, 1003}) : (std::vector<int>{1008}));
    }
}

TEST_F(CruiserTest, BeamsReachTheBottomEdgeWhereverTheShipIs) {
    // Beam, then its fading widths 7, 3, 1, 1, 0, 0, 0 either side of the cannon.
    // The full beam stands 8 left and 7 right of the left cannon, 7 left and 8 right of the right one.
    struct Case { int16_t t; int left, right, width; } cases[] = {
        {40, 88, 169, 16}, {41, 89, 169, 15}, {42, 93, 173, 7}, {43, 95, 175, 3}, {44, 95, 175, 3},
        {45, 96, 176, 1}, {47, 96, 176, 1}, {56, 88, 169, 16},
    };
    world.MyY = 10;   // above the cruiser: the beams still go down to the bottom
    for (auto c : cases) {
        Cruiser(c.t);
        ClearSurface();
        kind29::Run(world.CurEnemy);
        for (int row : {30 + 148, 30 + 180, 460}) {
            auto lit = LitColumns(row, 60, 120);
            ASSERT_EQ(int(lit.size()), c.width) << "t " << c.t << " row " << row;
            EXPECT_EQ(lit.front(), c.left) << "t " << c.t;
            auto right = LitColumns(row, 140, 200);
            ASSERT_EQ(int(right.size()), c.width);
            EXPECT_EQ(right.front(), c.right) << "t " << c.t;
        }
    }
    // The ship was above the cruiser the whole time, so none of the beams may have touched the
    // shield.
    EXPECT_EQ(world.Shield, 100);
}

TEST_F(CruiserTest, ChargesWithGrowingCirclesBeforeEachLaterBeam) {
    // The cruiser's own sheet is blacked out, leaving the circles as the only lit pixels around
    // the cannon.
    std::memset(Pic(EnemySheet(29)).px.data(), 0, Pic(EnemySheet(29)).px.size());
    for (int16_t t : {50, 53, 55}) {
        Cruiser(t);
        ClearSurface();
        kind29::Run(world.CurEnemy);
        // The radius is twice the low four bits of the clock: 50 gives 4, 53 gives 10 and 55 gives
        // 14. The full beam follows at 56.
        const int r = 2 * (t & 15);
        auto lit = LitColumns(30 + 148, 60, 120);
        ASSERT_FALSE(lit.empty()) << "t " << t;
        EXPECT_NEAR(lit.front(), 96 - r, 1) << "t " << t;
        EXPECT_NEAR(lit.back(), 96 + r, 1) << "t " << t;
        EXPECT_TRUE(LitColumns(460, 0, 332).empty());
    }
}

TEST_F(CruiserTest, SettlesExactlyAtY30) {
    // The starts include one far above the field, both sides of 0 and one a single pixel short, so
    // an entry that steps past 30 is caught.
    for (int16_t y0 : {-148, -100, -1, 0, 29}) {
        Place(29, 50, y0, {2, 0});
        int y = y0, frames = 0;
        while (world.CurEnemy.Y < 30 && frames < 100) {
            EXPECT_EQ(kind29::Run(world.CurEnemy), -1);
            // Each step must bring it lower, so it can neither stall short of 30 nor swing back.
            EXPECT_GT(world.CurEnemy.Y, y);
            y = world.CurEnemy.Y;
            ++frames;
            EXPECT_EQ(world.CurEnemy.X, 50) << "no drift while entering";
            EXPECT_EQ(world.CurEnemy.Work[kind29::AttackClock], 0) << "no attack while entering";
        }
        EXPECT_EQ(world.CurEnemy.Y, 30) << "from " << y0;
    }
}

TEST_F(CruiserTest, TestsTheEdgesBeforeTheRandomReversal) {
    // Seeds whose first draw does and does not reverse the cruiser.
    uint64_t reverse = 0, keep = 0;
    // Looks for one seed whose first draw lies under the reversal limit of 0.02 and one whose
    // first draw does not, so both outcomes can be forced below.
    for (uint64_t s = 1; s < 100000 && (!reverse || !keep); ++s) {
        SeedRnd(s);
        const double r = Rnd();
        if (r < 0.02 && !reverse) reverse = s;
        if (r >= 0.02 && !keep) keep = s;
    }
    ASSERT_TRUE(reverse && keep);
    struct Case { int16_t x, b; uint64_t seed; int wantX, wantB; } cases[] = {
        {160, 2, keep, 162, -2}, {160, 2, reverse, 162, 2},   // turned at the edge, then turned back
        {1, -2, keep, -1, 2},    {1, -2, reverse, -1, -2},
        {100, 2, keep, 102, 2},  {100, 2, reverse, 102, -2},
    };
    for (auto c : cases) {
        Place(29, c.x, 30, {c.b, 100});
        // Seeded after Place, because spawning may use up draws of its own; the first draw in Run
        // must be the one tested above.
        SeedRnd(c.seed);
        kind29::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.X, c.wantX);
        EXPECT_EQ(world.CurEnemy.Work[kind29::SideSpeed], c.wantB) << "x " << c.x << " b " << c.b;
        EXPECT_EQ(world.CurEnemy.Y, 30);
    }
}

TEST_F(CruiserTest, FiresTurnedFansThenGunPairs) {
    world.MyY = 397;
    // Clock 159 wraps to 0 on the first step, so the index equals the attack clock. With side
    // speed 0 the cruiser stays at x 80, and the muzzles can be written as fixed numbers.
    Place(29, 80, 30, {0, 159});
    auto run = Fly(160);
    for (int t = 0; t < 160; ++t) {
        const Step& s = run[t];
        const int mx = 80 + 86, my = 30 + 70;
        if (t <= 30 && t % 3 == 0) {
            ASSERT_EQ(s.shots.size(), 5u) << "t " << t;
            const int a = AngleToPlayer(mx, my);
            const int first = s.shots[0].angle;
            // The fan starts at a - 65 plus a random 0 to 49 and spans 80 degrees, so its middle
            // lies between 25 degrees before the ship and 24 past it. Norm brings the difference
            // into one turn, so a start below the range shows up as a large value.
            const int off = Norm(first - a + 65);
            EXPECT_LE(off, 49) << "t " << t;
            for (int i = 0; i < 5; ++i) EXPECT_EQ(s.shots[i].angle, Norm(first + 20 * i));
            EXPECT_NEAR(s.shots[0].speed, 12.5, 1e-3);
            EXPECT_EQ(s.shots[0].sheet, 1);
        } else if (t >= 128 && t <= 150) {
            ASSERT_EQ(s.shots.size(), 2u) << "t " << t;
            const int aL = AngleToPlayer(88, 90), aR = AngleToPlayer(244, 90);
            EXPECT_EQ(s.shots[0].x, 88);
            EXPECT_EQ(s.shots[1].x, 244);
            EXPECT_EQ(s.shots[0].y, 90);
            if (t % 2 == 0) {
                // The two guns sweep as mirror images. At t 128 the left one is 35 degrees past
                // its aim and the right one 35 before; near 135 both cross the ship, and at 150
                // they are 75 off on the other side.
                EXPECT_EQ(s.shots[0].angle, Norm(aL - 5 * t + 675)) << "t " << t;
                EXPECT_EQ(s.shots[1].angle, Norm(aR + 5 * t - 675)) << "t " << t;
                EXPECT_NEAR(s.shots[0].speed, 11.5, 1e-3);
            } else {
                // Odd frames fire with a random spread. The formula brings the difference into
                // -180 to 179, so a raw value of -350 counts as 10 and not as a miss.
                EXPECT_LE(std::abs(((s.shots[0].angle - aL) % 360 + 540) % 360 - 180), 20) << "t " << t;
                EXPECT_GT(s.shots[0].speed, 11 - 1e-3);
                EXPECT_LT(s.shots[0].speed, 13);
            }
            EXPECT_EQ(s.shots[0].sheet, 3);
        } else {
            EXPECT_TRUE(s.shots.empty()) << "t " << t;
        }
    }
    // 160 frames lead from 159 back to 159, which shows that the attack cycle is 160 long.
    EXPECT_EQ(world.CurEnemy.Work[kind29::AttackClock], 159);
}

} // namespace
} // namespace kv::test
