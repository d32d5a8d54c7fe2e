// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <vector>

#include "base/arith.h"
#include "base/trace.h"
#include "media/render/surface.h"
#include "play/enemy/lasers.h"
#include "support/enemy_fixture.h"

using namespace kv;

namespace {

using test::HitTracer;

// Tests the spawning, movement, hits, trails and drawing of enemy lasers under three update rules.
// Apart from the spawn test, which calls SpawnLaser itself, the tests place one laser in slot 0
// with Put, run an update function one or more times, then compare the laser, the ship's state or
// the pixels in Ksmap. The update functions take no arguments and work on the shared world, so a
// test must set the ship, Shield and MyHit before updating. A State of 0 marks a free slot, and a
// nonzero MyHit makes the ship immune for the moment.
enum class Rule { Homing, RightAngle, AimOnce };

// Runs one update of the chosen rule. There is no default branch, so a Rule added without a case
// here would update nothing.
void Update(Rule r) {
    switch (r) {
    case Rule::Homing: UpdateLasersHoming(); break;
    case Rule::RightAngle: UpdateLasersRightAngle(); break;
    case Rule::AimOnce: UpdateLasersAimOnce(); break;
    }
}

// Labels the rule in failure output. Anything other than the first two values falls through to
// "aim once", so a new Rule needs its own branch here.
const char* Name(Rule r) {
    return r == Rule::Homing ? "homing" : (r == Rule::RightAngle ? "right angle" : "aim once");
}

class Lasers : public test::GameTest {
protected:
    // MyHit starts at 0 so that hits count from the first update. The fixture's tracer is hooked
    // up here so that hits can be read back from trace.hits.
    void SetUp() override {
        GameTest::SetUp();
        world.GameMode = Play;
        world.MyX = 150;
        world.MyY = 300;   // ship centre row 315, aim point (165, 315)
        world.Shield = 100;
        world.MyHit = 0;
        tracer = &trace;
    }
    // A live laser in slot 0 with the head at (x, y), flying (vx, vy).
    static Laser& Put(float x, float y, float vx, float vy, int16_t state = 1) {
        // Freeing all the slots makes SpawnLaser choose slot 0, the lowest free one. Repeated
        // calls within a test therefore reuse the same Laser, and references from earlier calls
        // see the new values.
        for (auto& other : world.Lasers) other.State = 0;   // the ship stays where the test put it
        SpawnLaser(static_cast<int16_t>(x), static_cast<int16_t>(y), vx, vy);
        Laser& l = world.Lasers[0];
        // SpawnLaser takes whole pixels, so the exact position is written back afterwards: 333.5
        // is spawned at 333 and then set to 333.5. The trail keeps the truncated start.
        l.X = x;
        l.Y = y;
        l.State = state;
        return l;
    }
    HitTracer trace;
};

TEST_F(Lasers, SpawnTakesTheLowestFreeSlotAndFillsTheTrail) {
    // Slots 0 and 2 are busy, leaving a hole at 1. The spawn must fill that hole, and the State of
    // 5 in slot 2 must survive it.
    world.Lasers[0].State = 1;
    world.Lasers[2].State = 5;
    SpawnLaser(40, 60, 1.5f, -2.0f);
    const Laser& l = world.Lasers[1];
    EXPECT_EQ(l.State, 1);
    EXPECT_EQ(l.X, 40.0f);
    EXPECT_EQ(l.Y, 60.0f);
    EXPECT_EQ(l.VX, 1.5f);
    EXPECT_EQ(l.VY, -2.0f);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(l.TrailX[j], 40);
        EXPECT_EQ(l.TrailY[j], 60);
    }
    EXPECT_EQ(world.Lasers[2].State, 5);

    for (auto& s : world.Lasers) s.State = 1;
    // A marker value: had the spawn at (1, 2) overwritten this busy slot, X would no longer be
    // 999.
    world.Lasers[7].X = 999;
    SpawnLaser(1, 2, 0, 0);
    EXPECT_EQ(world.Lasers[7].X, 999.0f) << "a full set of lasers drops the request";
}

TEST_F(Lasers, HitBoxesOfTheThreeRules) {
    // Each case puts the head where it lands after one update; the homing
    // laser starts at rest and gains 2 px toward the ship's centre.
    const int16_t mx = world.MyX, my = world.MyY;
    // Rows come in pairs one pixel apart, the last hit and the first miss on each edge. For
    // example, right angle from mx + 7 at 1 px per update lands on mx + 8 and hits, while mx + 6
    // lands on mx + 7 and misses. The sideways rows sit at my + 15, exactly on the ship's row,
    // where a right-angle laser does not turn.
    struct Case { Rule rule; float x, y, vx, vy; bool hit; } cases[] = {
        {Rule::Homing, mx - 2.0f, my + 15.0f, 0, 0, true},      // lands on the left edge
        {Rule::Homing, mx - 3.0f, my + 15.0f, 0, 0, false},
        {Rule::Homing, mx + 33.0f, my + 15.0f, 0, 0, true},     // right edge, x + 31
        {Rule::Homing, mx + 34.0f, my + 15.0f, 0, 0, false},
        {Rule::Homing, mx + 15.0f, my - 2.0f, 0, 0, true},      // top edge
        {Rule::Homing, mx + 15.0f, my - 3.0f, 0, 0, false},
        {Rule::Homing, mx + 15.0f, my + 33.0f, 0, 0, true},     // bottom edge, y + 31
        {Rule::Homing, mx + 15.0f, my + 34.0f, 0, 0, false},
        {Rule::RightAngle, mx + 7.0f, my + 15.0f, 1, 0, true},  // central 16 x 16: x + 8 .. x + 23
        {Rule::RightAngle, mx + 6.0f, my + 15.0f, 1, 0, false},
        {Rule::RightAngle, mx + 24.0f, my + 15.0f, -1, 0, true},
        {Rule::RightAngle, mx + 25.0f, my + 15.0f, -1, 0, false},
        {Rule::RightAngle, mx + 15.0f, my + 7.0f, 0, 1, true},  // still flying down, no turn yet
        {Rule::RightAngle, mx + 15.0f, my + 6.0f, 0, 1, false},
        {Rule::RightAngle, mx + 15.0f, my + 24.0f, 0, -1, true},
        {Rule::RightAngle, mx + 15.0f, my + 25.0f, 0, -1, false},
        {Rule::AimOnce, mx + 3.0f, my + 15.0f, 1, 0, true},     // central 24 x 24: x + 4 .. x + 27
        {Rule::AimOnce, mx + 2.0f, my + 15.0f, 1, 0, false},
        {Rule::AimOnce, mx + 28.0f, my + 15.0f, -1, 0, true},
        {Rule::AimOnce, mx + 29.0f, my + 15.0f, -1, 0, false},
        {Rule::AimOnce, mx + 15.0f, my + 3.0f, 0, 1, true},
        {Rule::AimOnce, mx + 15.0f, my + 2.0f, 0, 1, false},
        {Rule::AimOnce, mx + 15.0f, my + 28.0f, 0, -1, true},
        {Rule::AimOnce, mx + 15.0f, my + 29.0f, 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.rule) << " from (" << c.x - mx << ", " << c.y - my << ")");
        Put(c.x, c.y, c.vx, c.vy);
        world.Shield = 100;
        // A hit leaves MyHit nonzero, which would make the ship ignore the laser of the next row,
        // so it is cleared each time.
        world.MyHit = 0;
        Update(c.rule);
        EXPECT_EQ(world.MyHit != 0, c.hit);
        EXPECT_NE(world.Lasers[0].State, 0) << "a hit does not remove the laser";
    }
}

TEST_F(Lasers, HitTakesShieldFlashesAndSounds) {
    // Each start lands just inside its rule's left edge: 148 + 2 = 150, 157 + 1 = 158 and 153 + 1
    // = 154. The sound column also sets SoundOn, so the last row checks that a hit is silent with
    // sound off, not that this rule has no sound.
    struct Case { Rule rule; float x, vx; int16_t damage; bool sound; } cases[] = {
        {Rule::Homing, 148, 0, 12, true},
        {Rule::RightAngle, 157, 1, 8, true},
        {Rule::AimOnce, 153, 1, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.rule));
        Put(c.x, 315, c.vx, 0);
        world.Shield = 100;
        world.MyHit = 0;
        world.SoundOn = c.sound ? -1 : 0;
        plat->sounds.clear();
        trace.hits.clear();
        // Starting from a blank surface, the 255 found at both (0, 0) and (332, 460) must come
        // from the hit, showing that the flash reaches opposite corners.
        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0);
        Update(c.rule);
        EXPECT_EQ(world.Shield, 100 - c.damage);
        EXPECT_EQ(world.MyHit, 17);
        EXPECT_EQ(Ksmap.Row(0)[0], 255);
        EXPECT_EQ(Ksmap.Row(460)[332], 255);
        ASSERT_EQ(trace.hits.size(), 1u);
        // The tracer receives the shield left after the hit, such as 88 for homing, not the
        // damage.
        EXPECT_EQ(trace.hits[0], 100 - c.damage);
        ASSERT_EQ(plat->sounds.size(), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(plat->sounds[0].id, 1003);
        }
    }
}

TEST_F(Lasers, PassesThroughAFlashingShipAndHitsAgainLater) {
    // Starting at State 2, the laser reaches only 9 after the seven updates below, short of the
    // count at which it aims, so it keeps flying level. The seventh puts the head at 157, still
    // inside the box that starts at 154.
    Laser& l = Put(150, 315, 1, 0, 2);
    world.MyHit = 5;
    for (int i = 0; i < 6; ++i) UpdateLasersAimOnce();   // the head crosses 154..156, inside the box
    EXPECT_EQ(world.Shield, 100) << "no effect while MyHit is not 0";
    EXPECT_EQ(world.MyHit, 5);
    world.MyHit = 0;
    UpdateLasersAimOnce();
    EXPECT_EQ(world.Shield, 92);
    EXPECT_NE(l.State, 0);
}

TEST_F(Lasers, RightAngleTurnsOnceWhenPastTheShipsRow) {
    const float c = world.MyY + 15.0f;   // 315
    // quietUpdates counts the updates that must pass before the turn. The row is tested before the
    // move: from 310 at 5 px down, the first update ends on 315, the second still sees 315 and
    // goes on to 320, and the third sees 320 and turns. A vx of 0 means no turn is expected.
    struct Case { const char* what; float x, y, vy; int quietUpdates; float vx; } cases[] = {
        {"at rest on the row stays put", 50, c, 0, 5, 0},
        {"at rest just below the row turns right", 50, c + 1, 0, 0, 11},
        {"moving down onto the row goes on one more frame", 50, c - 5, 5, 2, 11},
        {"moving up turns once above the row", 50, c + 3, -5, 1, 11},
        {"right of the ship turns left", 300, c + 1, 0, 0, -11},
        {"level with the ship's x + 16 turns right", 166, c + 1, 0, 0, 11},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Laser& l = Put(k.x, k.y, 0, k.vy);
        world.MyHit = 1;   // keep the ship out of it
        for (int i = 0; i < k.quietUpdates; ++i) {
            UpdateLasersRightAngle();
            EXPECT_EQ(l.VX, 0.0f);
            EXPECT_EQ(l.VY, k.vy);
        }
        if (k.vx == 0) {
            EXPECT_EQ(l.Y, k.y);
            continue;
        }
        float before = l.X;
        UpdateLasersRightAngle();
        EXPECT_EQ(l.VX, k.vx);
        EXPECT_EQ(l.VY, 0.0f);
        EXPECT_EQ(l.X, before + k.vx) << "it moves sideways in the update that turns it";
    }
    // Turned once, it never turns again, even back across the row.
    Laser& l = Put(50, c + 1, 0, 0);
    world.MyHit = 1;
    UpdateLasersRightAngle();
    l.Y = c - 40;
    // Flying away from the ship, which lies to the right, makes a second turn visible: it would
    // set VX back to 11.
    l.VX = -11;
    UpdateLasersRightAngle();
    EXPECT_EQ(l.VX, -11.0f);
    EXPECT_EQ(l.VY, 0.0f);
}

TEST_F(Lasers, HomingAcceleratesTowardTheShip) {
    Laser& l = Put(165, 100, 0, 0);   // straight above the aim point
    UpdateLasersHoming();
    EXPECT_NEAR(l.VX, 0.0f, 1e-6);
    EXPECT_EQ(l.VY, 2.0f);
    UpdateLasersHoming();
    EXPECT_EQ(l.VY, 4.0f) << "no speed limit";
    // Velocity grows before the move, so the head goes 100, 102, 106.
    EXPECT_EQ(l.Y, 106.0f);
    EXPECT_EQ(l.State, 1);

    // This is slot 0 again, so l and m name the same laser and l's earlier values are gone.
    Laser& m = Put(300, 315, 0, 0);   // level with the ship, to its right
    UpdateLasersHoming();
    EXPECT_EQ(m.VX, -2.0f);
}

TEST_F(Lasers, AimOnceWaitsElevenUpdatesThenLeavesAtEighteen) {
    Laser& l = Put(165, 100, 0, 0);   // straight above the ship's aim point
    // State doubles as the update counter, going from 1 to 12 while the laser rests. The twelfth
    // update takes the aim and moves 18 px at once, from 100 to 118.
    for (int i = 1; i <= 11; ++i) {
        UpdateLasersAimOnce();
        EXPECT_EQ(l.State, i + 1);
        EXPECT_EQ(l.X, 165.0f);
        EXPECT_EQ(l.Y, 100.0f);
    }
    UpdateLasersAimOnce();
    EXPECT_EQ(l.State, 13);
    EXPECT_NEAR(l.VX, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(l.VY, 18.0f);
    EXPECT_FLOAT_EQ(l.Y, 118.0f);
    UpdateLasersAimOnce();
    EXPECT_FLOAT_EQ(l.VY, 18.0f) << "aimed once only";
}

TEST_F(Lasers, AimOnceCounterStopsAtItsLimit) {
    // Gone off the top, the laser never leaves; its count must not wrap.
    Laser& l = Put(100, -500, 0, -3, 32766);
    // The count starts one below 32767, the largest int16_t, so the first update reaches the limit
    // and the second must hold it. It is long past the aiming count, so VY stays -3 and Y goes
    // from -500 to -506.
    UpdateLasersAimOnce();
    EXPECT_EQ(l.State, 32767);
    UpdateLasersAimOnce();
    EXPECT_EQ(l.State, 32767);
    EXPECT_FLOAT_EQ(l.VY, -3.0f);
    EXPECT_FLOAT_EQ(l.Y, -506.0f);
}

TEST_F(Lasers, OnScreenTestIgnoresTheTopEdgeAndTheOldestPoint) {
    struct Case { float x, y; bool live; } cases[] = {
        {333, 461, true}, {0, 0, true}, {334, 100, false}, {-1, 100, false},
        {100, 462, false}, {100, -500, true}, {333.4f, 461.4f, true},
        {332.5f, 100, true}, {333.5f, 100, false},   // halves go to the even pixel: 332, 334
    };
    for (Rule r : {Rule::Homing, Rule::RightAngle, Rule::AimOnce}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(r) << " at (" << c.x << ", " << c.y << ")");
            Laser& l = Put(c.x, c.y, 0, 0, 2);
            l.State = r == Rule::AimOnce ? 2 : 1;
            // The whole trail is put at the test position, since a single leftover point on screen
            // among 1 to 5 would keep the laser alive.
            for (int j = 0; j < 6; ++j) {
                l.TrailX[j] = CInt16(c.x);
                l.TrailY[j] = CInt16(c.y);
            }
            world.MyHit = 1;
            if (r == Rule::Homing) {
                // The ship straight below: the pull of 2 px down cancels the
                // velocity, so the head stays where it is.
                world.MyX = static_cast<int16_t>(Int(c.x) - 15);
                world.MyY = static_cast<int16_t>(Int(c.y) - 5);
                l.VY = -2;
            }
            Update(r);
            EXPECT_EQ(l.State != 0, c.live);
        }
    }
    // Only trail points 1..5 count: the oldest point on screen does not keep it.
    Laser& l = Put(400, 100, 0, 0, 2);
    for (int j = 0; j < 6; ++j) l.TrailX[j] = 400;
    l.TrailX[1] = 100;   // becomes point 0 after the shift
    UpdateLasersAimOnce();
    EXPECT_EQ(l.TrailX[0], 100);
    EXPECT_EQ(l.State, 0);
}

TEST_F(Lasers, TrailShiftsAndRoundsHalvesToEven) {
    Laser& l = Put(10, 200, 0.5f, 0, 2);
    world.MyHit = 1;
    UpdateLasersAimOnce();   // 10.5 -> 10
    UpdateLasersAimOnce();   // 11.0 -> 11
    UpdateLasersAimOnce();   // 11.5 -> 12
    UpdateLasersAimOnce();   // 12.0 -> 12
    UpdateLasersAimOnce();   // 12.5 -> 12
    // Point 0 is still the start, as five updates shift only five of the six points out. Rounding
    // halves up would give 11 at point 1 and 13 at point 5.
    const int16_t want[] = {10, 10, 11, 12, 12, 12};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(l.TrailX[j], want[j]) << "point " << j;
    EXPECT_EQ(Ksmap.DrawWidth, 1) << "line width put back";
}

namespace {
// Counts the nonzero pixels in column x, which equals the line's thickness only for a level laser
// with nothing else drawn in that column.
int Thickness(int x) {
    int n = 0;
    for (int y = 0; y < Ksmap.h; ++y) n += Ksmap.Row(y)[x] != 0;
    return n;
}
} // namespace

TEST_F(Lasers, RightAngleLaserWidensTowardItsHeadAimOnceStaysThin) {
    // A level laser, trail 100, 110, ... 150 after the update; segment 1 runs
    // 100..110, segment 5 (the head) 140..150.
    for (Rule r : {Rule::RightAngle, Rule::AimOnce}) {
        SCOPED_TRACE(Name(r));
        Laser& l = Put(140, 200, 10, 0, r == Rule::AimOnce ? 2 : 1);
        for (int j = 0; j < 6; ++j) {
            // Points are set one step behind, 90 to 140. The update drops 90 and appends the head
            // at 150, giving the trail described above.
            l.TrailX[j] = static_cast<int16_t>(90 + 10 * j);
            l.TrailY[j] = 200;
        }
        world.MyHit = 1;
        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0);
        Update(r);
        ASSERT_EQ(l.TrailX[5], 150);
        // Columns 105 and 145 are the middles of segments 1 and 5, away from the joints where
        // neighbouring widths could overlap.
        int tail = Thickness(105), head = Thickness(145);
        EXPECT_GE(tail, 3);
        if (r == Rule::RightAngle) {
            EXPECT_GE(head, 9);
            EXPECT_GT(head, tail + 4);
        } else {
            EXPECT_EQ(head, tail);
        }
        EXPECT_EQ(Thickness(80), 0);
        EXPECT_EQ(Ksmap.DrawWidth, 1);
    }
}

} // namespace
