// SPDX-License-Identifier: GPL-3.0-or-later
// Kinds 10 to 19: paths, frames, shots and self-drawing of short runs from
// their spawn, and the riders living and dying with the enemy in slot 0.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/arith.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/kinds/kind_common.h"
#include "play/enemy/kinds/kinds.h"
#include "play/enemy/spawn.h"
#include "play/enemy/table.h"
#include "support/enemy_fixture.h"

namespace kv::test {
namespace {

// Runs one enemy behaviour at a time from a known start and compares the recorded steps with
// arithmetic worked out by hand. A check either spawns the enemy with a seed, so that its own
// start values apply, or places it with chosen Work words, then flies it for a number of frames or
// calls its Run directly. Work words that count down are read before the flight, because flying
// changes them. The world, the settings, the sheets and the field surface are shared globals, so
// loops over seeds or cases reset, refill or restore what the previous round left. Riders read
// their carrier from slot 0 while they themselves run as the current enemy.
constexpr uint8_t kGround = 0x40;   // what the playfield holds before a drawing check

// Gives a kind's sheet a recognisable content: image row 0x80 | frame index,
// mask row black (opaque everywhere). Put back when the check ends.
class PatternSheet {
public:
    // The sheet is copied into saved_ in the initialiser list, before Resize touches it. The copy
    // has to come first, since both the size and the pixels are about to change.
    PatternSheet(int kind, int frameW, int w, int h) : kind_(kind), saved_(Pic(EnemySheet(kind))) {
        Picture& p = Pic(EnemySheet(kind));
        p.Resize(w, h, 0);
        // The loop stops at h / 2, so the lower half keeps the 0 passed to Resize and serves as
        // the black mask. With 32-pixel frames, column 128 holds 0x80 | 4 = 0x84, so one pixel
        // read back from the field tells which frame was drawn.
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w; ++x) p.Row(y)[x] = static_cast<uint8_t>(0x80 | (x / frameW));
    }
    // Assigning the saved copy puts back the size as well as the pixels. Without it the pattern
    // would stay in the shared sheet for later tests.
    ~PatternSheet() { Pic(EnemySheet(kind_)) = saved_; }

private:
    int kind_;
    // Held by value, so it stays intact while the live sheet is resized and repainted.
    Picture saved_;
};

// Adds what riders and self-drawing kinds need on top of the common fixture: something alive in
// slot 0 to follow, and a field with known contents to probe.
class Kinds10To19Test : public EnemyTest {
protected:
    // A live carrier in slot 0 standing where the rider last saw it.
    void Carrier(int16_t x, int16_t y) {
        // Sets just Life and the position; the slot's kind, size and Work words stay as they were.
        // Life above 0 is what keeps riders going, and setting it to 0 is how the carrier's fall
        // is staged further down.
        Enemy& c = world.Enemies[0];
        c.Life = 10;
        c.X = x;
        c.Y = y;
    }

    // Refills the whole surface, so a pixel left by an earlier case cannot pass for a new one. The
    // value 0x40 shares no bit with 0x80: a masked draw of frame 0 leaves 0x80, while a draw
    // merely ORed in leaves 0xC0.
    static void Ground() { std::fill(Ksmap.px.begin(), Ksmap.px.end(), kGround); }
    // There is no bounds check, so the caller must keep x and y on the surface.
    static int Pixel(int x, int y) { return Ksmap.Row(y)[x]; }
};

TEST(Kinds10To19Words, TheTableRunsEachKindsOwnBehaviour) {
    // The position in this array is the kind minus 10, so the order of the entries is what is
    // being tested against the table.
    const Behaviour kinds[10] = {kind10::Run, kind11::Run, kind12::Run, kind13::Run, kind14::Run, kind15::Run, kind16::Run, kind17::Run, kind18::Run, kind19::Run};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(BehaviourOf(10 + k), kinds[k]) << "kind " << 10 + k;
}

// --- kind 10 -------------------------------------------------------------------

TEST_F(Kinds10To19Test, Kind10EntersBrakesHoversWithItsCycleAndSpeedsOffDown) {
    Spawn(10, 94, -136, 3);
    // The path needs 18 frames of entry, 9 of braking and 177 of hovering, 204 in all, so 320
    // leaves ample room for the final run down.
    auto run = Fly(320);
    // Entry at 9 until past y 20, braking 8 .. 0 (36 pixels).
    size_t i = 0;
    int y = -136;
    // The limit is tested on y before the move. From -136, 17 steps of 9 reach 17, which is still
    // not past 20, so an 18th step follows and the entry ends at 26.
    for (; y <= 20; ++i) {
        EXPECT_EQ(run[i].y - y, 9) << "frame " << i;
        y = run[i].y;
    }
    // Adds 8 + 7 + ... + 0 = 36 pixels, from 26 to 62. The last step is 0, so the enemy stands
    // still for one frame before it hovers.
    for (int v = 8; v >= 0; --v, ++i) {
        EXPECT_EQ(run[i].y - y, v) << "frame " << i;
        EXPECT_TRUE(run[i].shots.empty());
        y = run[i].y;
    }
    // Hovering: clock c = 1, 2, ...; one pixel down on odd c; the cycle's shots.
    const size_t hover = i;
    // From 62 it has to reach 151 to end the loop. It gains one pixel on odd counts, so that takes
    // 89 odd frames, the last of them being hover frame 177.
    for (; y <= 150; ++i) {
        // The + 1 makes the first hovering frame c = 1, so the first fan is due at once. The cycle
        // is 30 long, an even number, so odd and even frames keep alternating across the wrap.
        const int c = int((i - hover + 1) % 30);
        const Step& s = run[i];
        EXPECT_EQ(s.y - y, c & 1) << "c " << c;
        y = s.y;
        if (c == 1 || c == 6) {
            // Both fans are centred on the ship. Five shots from a - 40 in steps of 20 end at a +
            // 40, with the middle one straight at it; six from a - 50 end at a + 50 and leave the
            // ship between the two middle shots.
            const int n = c == 1 ? 5 : 6, back = c == 1 ? 40 : 50;
            ASSERT_EQ(s.shots.size(), size_t(2 * n)) << "c " << c;
            for (int g = 0; g < 2; ++g) {
                const int gx = s.x + 48 + 48 * g, gy = s.y + 32;
                const int a = AngleToPlayer(gx, gy);
                for (int k = 0; k < n; ++k) {
                    // The shots come out gun by gun, not alternating: the left gun's n shots fill
                    // indices 0 to n - 1 and the right gun's follow from n.
                    const Shot& b = s.shots[g * n + k];
                    EXPECT_EQ(b.x, gx);
                    EXPECT_EQ(b.y, gy);
                    EXPECT_EQ(b.angle, Norm(a - back + 20 * k)) << "c " << c << " gun " << g;
                    EXPECT_NEAR(b.speed, 11.5, 1e-3);
                    EXPECT_EQ(b.sheet, 0);
                }
            }
        } else if (c == 15 || c == 18 || c == 21) {
            ASSERT_EQ(s.shots.size(), 1u) << "c " << c;
            EXPECT_EQ(s.shots[0].x, s.x + 72);
            EXPECT_EQ(s.shots[0].y, s.y + 70);
            EXPECT_EQ(s.shots[0].angle, Norm(AngleToPlayer(s.x + 72, s.y + 50)));  // aimed from above the muzzle
            EXPECT_NEAR(s.shots[0].speed, 15, 1e-3);
            EXPECT_EQ(s.shots[0].sheet, 4);
        } else {
            EXPECT_TRUE(s.shots.empty()) << "c " << c;
        }
        EXPECT_EQ(s.frame, 0);
    }
    // Guards the reads up to run[i + 4] below; a path longer than planned then fails here instead
    // of reading past the recording.
    ASSERT_LT(i + 5, run.size());
    // Past 150 it hovers one frame more, then accelerates: 2, 3, 4, ...
    EXPECT_EQ(world.CurEnemy.X, 94);
    // run[i] is the one extra hovering frame and serves as the base, so the first difference
    // checked is between run[i] and run[i + 1].
    for (int v = 2; v <= 5; ++v, ++i) {
        EXPECT_EQ(run[i + 1].y - run[i].y, v);
        EXPECT_TRUE(run[i + 1].shots.empty());
    }
}

TEST_F(Kinds10To19Test, Kind10SpawnedBelow150NeverHovers) {
    Spawn(10, 94, 160, 3);
    auto run = Fly(15);
    int y = 160;
    for (size_t i = 0; i < run.size(); ++i) {
        // Starting past 150 skips entry, braking and hovering, and the fall begins at 10 a frame,
        // gaining one each time. Fifteen frames add 10 + 11 + ... + 24 = 255, which takes it from
        // 160 to 415.
        EXPECT_EQ(run[i].y - y, 10 + int(i)) << "frame " << i;
        y = run[i].y;
    }
    EXPECT_TRUE(ShotFrames(run).empty());
}

// --- kind 11 -------------------------------------------------------------------

TEST_F(Kinds10To19Test, Kind11FiresAimedEvery9To11FramesAboveY150AndSpins) {
    for (uint64_t seed : kSeeds) {
        Spawn(11, 150, -50, seed);
        // These start values are random, so they are read before Fly, which counts the timer down
        // and turns the frame.
        const int first = world.CurEnemy.Work[kind11::ShotTimer];
        const int spin = world.CurEnemy.Work[kind11::SpinDir];
        int f = world.CurEnemy.Work[kind11::Frame];
        auto run = Fly(60);
        auto frames = ShotFrames(run);
        ASSERT_FALSE(frames.empty());
        // The timer fires on the frame that finds it at 0, so a start value of 5 means frame index
        // 5, the sixth frame flown.
        EXPECT_EQ(frames[0], first);
        for (size_t k = 1; k < frames.size(); ++k) {
            // The reload is 8 to 10, as the next test shows, and the firing frame itself adds one,
            // which gives gaps of 9 to 11.
            EXPECT_GE(frames[k] - frames[k - 1], 9) << "seed " << seed;
            EXPECT_LE(frames[k] - frames[k - 1], 11) << "seed " << seed;
        }
        for (size_t i = 0; i < run.size(); ++i) {
            EXPECT_EQ(run[i].y, -50 + 9 * int(i + 1));
            // The spin is subtracted, and the + 8 keeps the value from going negative before the
            // remainder is taken. From frame 0 with a spin of 1 it goes to 7, so the sheet offset
            // is 24 * 7 = 168.
            f = (f - spin + 8) % 8;
            EXPECT_EQ(run[i].frame, 24 * f);
            if (run[i].shots.empty()) continue;
            // At 9 a frame from -50 the height is 148 after 22 frames and 157 after 23, so the
            // later part of the 60 frames has to be silent.
            EXPECT_LT(run[i].y, 150) << "seed " << seed;
            ASSERT_EQ(run[i].shots.size(), 1u);
            const Shot& s = run[i].shots[0];
            EXPECT_EQ(s.x, run[i].x + 11);
            EXPECT_EQ(s.y, run[i].y + 25);
            EXPECT_EQ(s.angle, Norm(AngleToPlayer(run[i].x + 11, run[i].y + 25)));
            EXPECT_NEAR(s.speed, 13.5, 1e-3);
            EXPECT_EQ(s.sheet, 1);
        }
    }
}

TEST_F(Kinds10To19Test, Kind11IsSilentFromY150Down) {
    struct Case { int16_t y; bool fires; } cases[] = {{140, true}, {141, false}, {300, false}};  // y after the move: 149, 150, 309
    for (auto c : cases) {
        // The timer starts at 0 and is therefore due on this very frame. That leaves the height
        // after the move as the one thing that decides whether a shot comes.
        Place(11, 100, c.y, {0, 0, 1});
        auto run = Fly(1);
        EXPECT_EQ(run[0].shots.size(), c.fires ? 1u : 0u) << "y " << c.y + 9;
        if (c.fires) {
            EXPECT_GE(world.CurEnemy.Work[kind11::ShotTimer], 8);
            EXPECT_LE(world.CurEnemy.Work[kind11::ShotTimer], 10);
        } else {
            // The timer drops from 0 to -1 even though nothing was fired, and no reload is drawn.
            EXPECT_EQ(world.CurEnemy.Work[kind11::ShotTimer], -1);
        }
    }
    // Below 150 the timer just keeps running down.
    Place(11, 100, 200, {0, 0, 1});
    Fly(30);
    // Thirty silent frames take it from 0 to -30. It does not return to 0, so a missed shot is not
    // caught up later.
    EXPECT_EQ(world.CurEnemy.Work[kind11::ShotTimer], -30);
}

// --- kind 12 -------------------------------------------------------------------

TEST_F(Kinds10To19Test, Kind12StartsDriftingAt2Or3EitherWay) {
    // Collects the start speed of 40 seeds. That is enough to meet all four possible values, and a
    // value outside them would make the final comparison fail as well.
    std::vector<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        ResetWorld();
        world.Enemies[0].Work[kind12::SideSpeed] = 0;   // whatever the slot held before does not matter
        Spawn(12, 94, 0, seed);
        seen.push_back(world.CurEnemy.Work[kind12::SideSpeed]);
        EXPECT_EQ(world.CurEnemy.Work[kind12::LifeClock], 400);
    }
    // std::unique removes just neighbouring duplicates, so the list has to be sorted first.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{-3, -2, 2, 3}));
}

TEST_F(Kinds10To19Test, Kind12AttacksInCyclesOf46ThenLeavesAndRemovesItself) {
    for (uint64_t seed : kSeeds) {
        Spawn(12, 94, 0, seed);
        auto run = Fly(460);
        size_t i = 0;
        for (; i < 399; ++i) {
            const Step& s = run[i];
            // The clock counts down, so each cycle runs from high d to low d: aimed fans, then
            // rings, then straight pairs. The first frame has clock 399 and 399 % 46 = 31, a quiet
            // stretch, so the first attack is the ring at d 26 on frame index 5.
            const int d = (399 - int(i)) % 46;   // the clock after frame i is 399 - i
            EXPECT_EQ(s.y, 0);
            EXPECT_EQ(s.frame, -1);
            EXPECT_NE(s.x, i ? run[i - 1].x : 94) << "seed " << seed << " frame " << i << ": never hangs still";
            // The picture is 144 wide, so it fits the field at x 0 to 189. It turns back only once
            // it is outside, and with a speed of at most 3 it can overshoot to -3 or 192.
            EXPECT_GE(s.x, -3);
            EXPECT_LE(s.x, 192);
            if (d >= 36 && d % 2 == 0) {
                ASSERT_EQ(s.shots.size(), 3u) << "d " << d;
                // Five fans per cycle alternate between the guns: d 44, 40 and 36 come from x +
                // 32, d 42 and 38 from x + 111.
                const int gx = s.x + (d % 4 == 0 ? 32 : 111), gy = s.y + 120;
                const int a = AngleToPlayer(gx, gy);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(s.shots[k].x, gx) << "d " << d;
                    EXPECT_EQ(s.shots[k].y, gy);
                    EXPECT_EQ(s.shots[k].angle, Norm(a - 30 + 30 * k));
                    EXPECT_NEAR(s.shots[k].speed, 18, 1e-3);
                    EXPECT_EQ(s.shots[k].sheet, 4);
                }
            } else if (d >= 20 && d <= 26) {
                ASSERT_EQ(s.shots.size(), 9u) << "d " << d;
                for (int k = 0; k < 9; ++k) {
                    EXPECT_EQ(s.shots[k].x, s.x + 72);
                    EXPECT_EQ(s.shots[k].y, s.y + 80);
                    // Nine shots 40 degrees apart close a full ring. As d falls from 26 to 20, the
                    // ring's turn shrinks from 48 to 0 degrees in steps of 8, so successive rings
                    // fill each other's gaps.
                    EXPECT_EQ(s.shots[k].angle, Norm((d - 20) * 8 + 40 * k)) << "d " << d;
                    EXPECT_NEAR(s.shots[k].speed, 13, 1e-3);
                    EXPECT_EQ(s.shots[k].sheet, 0);
                }
            } else if (d >= 2 && d <= 10 && d % 2 == 0) {
                ASSERT_EQ(s.shots.size(), 2u) << "d " << d;
                for (int k = 0; k < 2; ++k) {
                    EXPECT_EQ(s.shots[k].x, s.x + 45 + 54 * k);
                    EXPECT_EQ(s.shots[k].y, s.y + 170);
                    EXPECT_EQ(s.shots[k].angle, 90);
                    EXPECT_NEAR(s.shots[k].speed, 28, 1e-3);
                    EXPECT_EQ(s.shots[k].sheet, 2);
                }
            } else {
                EXPECT_TRUE(s.shots.empty()) << "d " << d;
            }
        }
        // Leaving: still in its column, up 0, 1, 2, ... and gone the first
        // frame it is above -183.
        int y = 0;
        // The climb is 0 + 1 + 2 + ..., which is 171 after v = 18 and 190 after v = 19. The loop
        // therefore ends on the step at y -190, and that is the step whose life must be 0.
        for (int v = 0; run[i].y >= -183; ++v, ++i) {
            ASSERT_LT(i + 1, run.size());
            EXPECT_EQ(run[i].y - y, -v);
            EXPECT_EQ(run[i].x, run[398].x);
            EXPECT_TRUE(run[i].shots.empty());
            EXPECT_GT(run[i].life, 0);
            y = run[i].y;
        }
        EXPECT_EQ(run[i].life, 0) << "seed " << seed;
    }
}

TEST_F(Kinds10To19Test, Kind12RemovesItselfAtYMinus184WithoutTheTable) {
    PatternSheet sheet(12, 144, 144, 366);
    // The kind draws itself, so its picture has to appear with this switch off too. Run is called
    // directly below, which shows that the removal is the kind's own doing and not the table's.
    settings.spflgEn = 0;
    // Its lowest row reaches row 0 of the field only from y -182.
    struct Case { int16_t y, clock; int wantY; bool alive; int row0; } cases[] = {
        {-182, 1, -182, true, 0x80},    // clock 0: stands still, drawn
        {-183, 1, -183, true, kGround},
        {-183, 0, -184, false, kGround},  // up 1: gone
        {-170, -20, -191, false, kGround},
    };
    for (auto c : cases) {
        Ground();
        Place(12, 100, c.y, {2, c.clock});
        EXPECT_EQ(kind12::Run(world.CurEnemy), -1);
        EXPECT_EQ(world.CurEnemy.Y, c.wantY);
        EXPECT_EQ(world.CurEnemy.Life > 0, c.alive) << "y " << c.wantY;
        EXPECT_EQ(Pixel(101, 0), c.row0) << "y " << c.wantY;
    }
}

TEST_F(Kinds10To19Test, Kind12HoldsSpeedZeroInsideTheEdgesAndTurnsBackOutside) {
    // Outside the edges the stored speed is ignored and the enemy moves 4 pixels inward: -1 goes
    // to 3, -2 to 2, 190 to 186 and 191 to 187. Inside them a speed of 0 holds it at 100.
    struct Case { int16_t x, speed; int wantX; } cases[] = {{100, 0, 100}, {-1, 0, 3}, {190, 0, 186}, {-2, -3, 2}, {191, 2, 187}};
    SeedRnd(5);
    for (auto c : cases) {
        for (int k = 0; k < 60; ++k) {   // many frames, so some random reversals come up
            // Clock 200 becomes 199, and 199 % 46 = 15 lies between the rings and the straight
            // pairs, so no attack mixes into these frames. A random reversal changes the stored
            // speed but must not alter this frame's x.
            Place(12, c.x, 0, {c.speed, 200});
            kind12::Run(world.CurEnemy);
            EXPECT_EQ(world.CurEnemy.X, c.wantX) << "x " << c.x << " speed " << c.speed;
            for (auto& t : world.Entamas) t.Frame = -1;
        }
    }
}

TEST_F(Kinds10To19Test, Kind12ReversesAtRandomToSpeed2Or3) {
    SeedRnd(8);
    int reversals = 0, seen2 = 0, seen3 = 0;
    for (int k = 0; k < 3000; ++k) {
        // Placed afresh for each trial with speed 3 in mid-field, so the edges play no part and a
        // changed speed can come from the random reversal alone.
        Place(12, 100, 0, {3, 200});
        kind12::Run(world.CurEnemy);
        const int v = world.CurEnemy.Work[kind12::SideSpeed];
        EXPECT_TRUE(v == 3 || v == -2 || v == -3) << v;
        if (v < 0) ++reversals;
        seen2 += v == -2;
        seen3 += v == -3;
        for (auto& t : world.Entamas) t.Frame = -1;
    }
    // The limits lie far from the expected 100, so they catch a wrong probability without
    // depending on the exact draws. The fixed seed makes the count the same on each run.
    EXPECT_GT(reversals, 50);    // one in 30: about 100
    EXPECT_LT(reversals, 160);
    EXPECT_GT(seen2, 0);
    EXPECT_GT(seen3, 0);
}

// --- self-drawing ----------------------------------------------------------------

TEST_F(Kinds10To19Test, SelfDrawingKindsDrawTheirMaskWhateverSpflgEnSays) {
    // Each rider's remembered carrier position equals the real one, 100, 100, so it does not move
    // by displacement. For kind 12, clock 78 becomes 77 and 77 % 46 = 31, a frame without shots.
    struct Case { int16_t kind, x, y; std::vector<int16_t> work; int sheetW, sheetH, w, h, frame; } cases[] = {
        {12, 50, 20, {0, 78}, 144, 366, 144, 183, 0},     // the picture reaches 40 rows below the hit box
        {13, 150, 100, {5, 100, 100}, 512, 64, 32, 32, 0},  // ship straight below: frame 0
        {15, 100, 100, {2, 100, 100}, 256, 64, 32, 32, 3},
        {16, 100, 100, {20, 100, 100}, 32, 112, 32, 56, 0},
        {17, 50, 100, {30, 100, 100, 0}, 104, 366, 52, 183, 0},   // left of the carrier
        {17, 200, 100, {30, 100, 100, 0}, 104, 366, 52, 183, 1},  // right of it
    };
    for (int16_t en : {0, 1}) {
        settings.spflgEn = en;
        for (auto& c : cases) {
            PatternSheet sheet(c.kind, c.w, c.sheetW, c.sheetH);
            Ground();
            Carrier(100, 100);
            Place(c.kind, c.x, c.y, {});
            for (size_t k = 0; k < c.work.size(); ++k) world.CurEnemy.Work[k] = c.work[k];
            // The -1 tells the caller that there is no frame left to draw, because the behaviour
            // has already put its picture on the field.
            EXPECT_EQ(BehaviourOf(c.kind)(world.CurEnemy), -1);
            // Read after the run, because the picture goes to the new position; kind 17, for one,
            // bobs by a pixel first.
            const int x = world.CurEnemy.X, y = world.CurEnemy.Y;
            const int img = 0x80 | c.frame;
            // These four probes fix the picture's size: one near the first corner, one on its last
            // pixel, one just past the right edge and one just below. The first two must equal the
            // image value exactly; 0xC0 in place of 0x80 would mean that the mask was skipped.
            EXPECT_EQ(Pixel(x + 1, y + 1), img) << "kind " << c.kind << " spflgEn " << en;
            EXPECT_EQ(Pixel(x + c.w - 1, y + c.h - 1), img) << "kind " << c.kind;
            EXPECT_EQ(Pixel(x + c.w, y + 1), kGround) << "kind " << c.kind;
            EXPECT_EQ(Pixel(x + 1, y + c.h), kGround) << "kind " << c.kind;
        }
    }
}

TEST_F(Kinds10To19Test, Kind13TurnsItsFramesToTheShip) {
    // Turret at (150, 200), centre (165, 215); the ship's centre is MyX + 15, MyY + 15.
    struct Case { int16_t myX, myY; int frame; } cases[] = {
        {150, 397, 0}, {300, 200, 4}, {150, 0, 8}, {0, 200, 12}, {290, 340, 2}};
    PatternSheet sheet(13, 32, 512, 64);
    for (auto c : cases) {
        world.MyX = c.myX;
        world.MyY = c.myY;
        Ground();
        Carrier(0, 0);
        // The remembered carrier position is 0, 0, just where Carrier put it, so the turret stays
        // at (150, 200) for each aim.
        Place(13, 150, 200, {5, 0, 0});
        kind13::Run(world.CurEnemy);
        EXPECT_EQ(Pixel(151, 201), 0x80 | c.frame) << "ship " << c.myX << ", " << c.myY;
    }
}

TEST_F(Kinds10To19Test, Kind14ScrollsFiresUpCoversOpaquelyAndCannotBeShot) {
    PatternSheet sheet(14, 220, 220, 602);
    // Taken before the spawn: this kind must leave the spawn count unchanged.
    const int16_t spawned = world.SpawnCount;
    Spawn(14, 60, -300, 4);
    EXPECT_EQ(world.CurEnemy.W, 0);
    EXPECT_EQ(world.SpawnCount, spawned);
    Ground();
    auto run = Fly(12);
    // The whole sheet, black included, over what lay there.
    const int y = world.CurEnemy.Y;
    EXPECT_EQ(y, -288);
    // The sheet is 602 rows high with image in rows 0 to 300. The top lies at -300 + 12 = -288, so
    // field row 12 shows the last image row and field row 13 the first black one.
    EXPECT_EQ(Pixel(61, y + 300), 0x80);
    EXPECT_EQ(Pixel(61, y + 301), 0);       // its lower half is black, and still covers
    EXPECT_EQ(Pixel(60 + 219, y + 601), 0);
    EXPECT_EQ(Pixel(60 + 220, y + 601), kGround);
    EXPECT_EQ(Pixel(61, y + 602), kGround);
    EXPECT_EQ(ShotFrames(run), (std::vector<int>{11}));   // c = 0 on the twelfth frame
    ASSERT_EQ(run[11].shots.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        // The two muzzles lie 60 and 159 pixels in from the left edge at x 60, so the shots start
        // at 120 and 219. Angle 270 is straight up.
        EXPECT_EQ(run[11].shots[k].x, 60 + 60 + 99 * k);
        EXPECT_EQ(run[11].shots[k].y, y + 44);
        EXPECT_EQ(run[11].shots[k].angle, 270);
        EXPECT_NEAR(run[11].shots[k].speed, 28, 1e-3);
        EXPECT_EQ(run[11].shots[k].sheet, 2);
    }
}

TEST_F(Kinds10To19Test, Kind14SpeedsUpPast180AndSlidesAwayFromTheMiddle) {
    // Work(1) 1 on the first frame past 180: y + 1 + 0.4, x -/+ 0.3, each rounded.
    struct Case { int16_t x, y, drift; int wantX, wantY; bool alive; } cases[] = {
        {56, 180, 0, 56, 181, true},    // 181.4 -> 181, 55.7 -> 56
        {56, 180, 4, 54, 183, true},    // drift 5: 183, 54.5 -> 54
        {57, 180, 4, 58, 183, true},    // 58.5 -> 58
        {100, 170, 0, 100, 171, true},  // not yet past 180
        {0, 450, 20, -6, 459, true},    // 451 + 8.4, 0 - 6.3
        {0, 455, 20, -6, 464, false},   // past 461: removes itself
    };
    for (auto c : cases) {
        Place(14, c.x, c.y, {5, c.drift});
        kind14::Run(world.CurEnemy);
        EXPECT_EQ(world.CurEnemy.X, c.wantX) << "x " << c.x << " drift " << c.drift;
        EXPECT_EQ(world.CurEnemy.Y, c.wantY) << "y " << c.y << " drift " << c.drift;
        EXPECT_EQ(world.CurEnemy.Life > 0, c.alive);
    }
}

// --- riders ---------------------------------------------------------------------

TEST_F(Kinds10To19Test, RidersMoveByTheirCarriersDisplacement) {
    // The rider last saw its carrier at (100, 50). A new occupant of slot 0
    // makes it jump by the difference just the same.
    struct Move { int16_t cx, cy; } moves[] = {{100, 50}, {103, 48}, {200, 10}, {-40, 300}};
    for (int16_t kind : {13, 15, 16, 17}) {
        for (auto m : moves) {
            Carrier(m.cx, m.cy);
            Place(kind, 120, 80, {30, 100, 50, 0});
            BehaviourOf(kind)(world.CurEnemy);
            const int bob = kind == 17 ? 1 : 0;   // kind 17 bobs down on phase 1
            EXPECT_EQ(world.CurEnemy.X, 120 + m.cx - 100) << "kind " << kind;
            EXPECT_EQ(world.CurEnemy.Y, 80 + m.cy - 50 + bob) << "kind " << kind;
            // The rider must store the position it has just seen. Otherwise the same displacement
            // would be added again on the next frame.
            EXPECT_EQ(world.CurEnemy.Work[CarrierX], m.cx);
            EXPECT_EQ(world.CurEnemy.Work[CarrierY], m.cy);
            for (auto& t : world.Entamas) t.Frame = -1;
        }
    }
}

TEST_F(Kinds10To19Test, RidersFollowTheirCarrierThroughTheTableAndDieWithIt) {
    settings.spflgEn = 0;
    SeedRnd(6);
    // Spawned before the riders so that it gets slot 0, the slot they read. The riders then fill
    // slots 1 to 4 in the order of the array, which the index 1 + k below relies on.
    SpawnEnemy(10, 94, -136);   // the carrier in slot 0, entering at 9 a frame
    struct Rider { int16_t kind, dx, dy; } riders[] = {{13, 0, 40}, {15, 40, 40}, {16, 80, 20}, {17, 120, -20}};
    for (auto r : riders) SpawnEnemy(r.kind, static_cast<int16_t>(94 + r.dx), static_cast<int16_t>(-136 + r.dy));
    // Thirty frames take the carrier through its entry, its braking and three hovering frames,
    // down to y 64. The riders are thus tested at several speeds and end with their tops on the
    // field, as the pixel checks need.
    for (int f = 0; f < 30; ++f) {
        UpdateEnemies();
        for (auto& t : world.Entamas) t.Frame = -1;
        const Enemy& c = world.Enemies[0];
        for (int k = 0; k < 4; ++k) {
            const Enemy& e = world.Enemies[1 + k];
            ASSERT_GT(e.Life, 0);
            EXPECT_EQ(e.X - c.X, riders[k].dx);
            // An offset of exactly 0 while the carrier falls 9 a frame shows that riders see its
            // new position in the same pass. A lag of one frame would show up as -9.
            const int dy = e.Y - c.Y - riders[k].dy;
            if (riders[k].kind == 17) EXPECT_TRUE(dy >= -1 && dy <= 1) << dy;   // bobbing
            else EXPECT_EQ(dy, 0) << "kind " << riders[k].kind << " frame " << f;
        }
    }

    // The carrier falls: in the next pass every rider dies where it stands,
    // drawn once more by the table at frame 0 (image only, spflgEn is off).
    PatternSheet s13(13, 32, 512, 64), s15(15, 32, 256, 64), s16(16, 32, 32, 112), s17(17, 52, 104, 366);
    // Ended by hand instead of by a shot, so the score and the kill count should not change at all
    // during the pass that follows.
    world.Enemies[0].Life = 0;
    const int32_t score = world.Score;
    const int16_t kills = world.KillCount;
    Enemy before[4];
    // Whole copies, taken so that the resting place after the pass can be compared with the one
    // before it.
    for (int k = 0; k < 4; ++k) before[k] = world.Enemies[1 + k];
    Ground();
    UpdateEnemies();
    int bombs = 0;
    // A bomb slot at frame 0 is an explosion begun in this pass.
    for (auto& b : world.Bombs) bombs += b.Frame == 0;
    EXPECT_EQ(bombs, 2);   // kinds 13 and 15 only
    for (int k = 0; k < 4; ++k) {
        const Enemy& e = world.Enemies[1 + k];
        EXPECT_EQ(e.Life, 0) << "kind " << riders[k].kind;
        EXPECT_EQ(e.X, before[k].X);
        EXPECT_EQ(e.Y, before[k].Y);
        ASSERT_GE(e.Y, 0);
        // The value 0xC0 shows that frame 0 was ORed onto the ground without its mask. A draw by
        // the riders' own code would have left a plain 0x80.
        EXPECT_EQ(Pixel(e.X + 1, e.Y + 1), kGround | 0x80) << "kind " << riders[k].kind;
        const bool explodes = riders[k].kind == 13 || riders[k].kind == 15;
        bool found = false;
        // The explosion starts 8 pixels up and left of the rider's corner, so the match on
        // position tells which rider it belongs to, not just that there were two.
        for (auto& b : world.Bombs) found |= b.Frame == 0 && b.X == e.X - 8 && b.Y == e.Y - 8;
        EXPECT_EQ(found, explodes) << "kind " << riders[k].kind;
    }
    EXPECT_EQ(world.Score, score);
    EXPECT_EQ(world.KillCount, kills);
}

TEST_F(Kinds10To19Test, Kind13FiresAimedEvery11To15FramesFromItsFirst) {
    for (uint64_t seed : kSeeds) {
        ResetWorld();
        Carrier(0, 0);
        Spawn(13, 100, 100, seed);
        auto run = Fly(80);
        auto frames = ShotFrames(run);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0], 0);
        // Starts at 1 because each gap needs a shot before it; that the first shot comes at once
        // is checked separately above.
        for (size_t k = 1; k < frames.size(); ++k) {
            EXPECT_GE(frames[k] - frames[k - 1], 11);
            EXPECT_LE(frames[k] - frames[k - 1], 15);
        }
        const Shot& s = run[0].shots[0];
        EXPECT_EQ(s.x, 115);
        EXPECT_EQ(s.y, 115);
        EXPECT_EQ(s.angle, Norm(AngleToPlayer(115, 115)));
        EXPECT_NEAR(s.speed, 10.5, 1e-3);
        EXPECT_EQ(s.sheet, 0);
    }
}

TEST_F(Kinds10To19Test, Kind15ThrowsACrossEvery16Frames) {
    for (uint64_t seed : kSeeds) {
        ResetWorld();
        Carrier(0, 0);
        Spawn(15, 100, 100, seed);
        auto run = Fly(40);
        // The first cross within 16 frames, then one every 16th frame.
        const std::vector<int> frames = ShotFrames(run);
        ASSERT_GE(frames.size(), 2u) << "seed " << seed;
        // The start phase depends on the seed, so the first cross may fall anywhere in one period.
        // The last one must then lie within 16 frames of the end, which proves that the firing did
        // not stop early.
        EXPECT_LT(frames[0], 16) << "seed " << seed;
        for (size_t k = 1; k < frames.size(); ++k) EXPECT_EQ(frames[k] - frames[k - 1], 16) << "seed " << seed;
        EXPECT_GE(frames.back(), 40 - 16) << "seed " << seed;
        for (int i : frames) {
            ASSERT_EQ(run[i].shots.size(), 4u);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(run[i].shots[k].x, 115);
                EXPECT_EQ(run[i].shots[k].y, 115);
                // The base angle is left open and the other three arms are measured from the
                // first, a quarter turn apart.
                EXPECT_EQ(run[i].shots[k].angle, Norm(run[i].shots[0].angle + 90 * k));
                EXPECT_NEAR(run[i].shots[k].speed, 11.5, 1e-3);
                EXPECT_EQ(run[i].shots[k].sheet, 3);
            }
        }
    }
}

TEST_F(Kinds10To19Test, Kind16FiresTwelveJitteredShotsInEvery40Frames) {
    for (uint64_t seed : kSeeds) {
        ResetWorld();
        Carrier(0, 0);
        Spawn(16, 100, 100, seed);
        auto run = Fly(90);
        // Bursts of twelve firing frames with 28 quiet ones between; the first
        // burst may already be under way, the last cut off by the end.
        const std::vector<int> frames = ShotFrames(run);
        std::vector<std::pair<int, int>> bursts;   // first frame, length
        for (int f : frames) {
            // A frame extends the current burst if it follows directly on its last one. A burst
            // that began on frame 40 with length 3 is extended by frame 43, while frame 44 would
            // open a new one.
            if (!bursts.empty() && f == bursts.back().first + bursts.back().second) ++bursts.back().second;
            else bursts.push_back({f, 1});
        }
        ASSERT_GE(bursts.size(), 2u) << "seed " << seed;
        for (size_t k = 0; k < bursts.size(); ++k) {
            EXPECT_LE(bursts[k].second, 12) << "seed " << seed;
            if (k == 0) continue;
            // Just the bursts in the middle have to be complete. The first may have started before
            // the recording and the last may run past its end, so those two are held to the upper
            // limit of 12.
            if (k + 1 < bursts.size()) {
                EXPECT_EQ(bursts[k].second, 12) << "seed " << seed;
            }
            // Measured from the end of the previous burst, not from its start, so it also holds
            // when the first burst was joined halfway.
            EXPECT_EQ(bursts[k].first - (bursts[k - 1].first + bursts[k - 1].second), 28) << "seed " << seed;
        }
        // The carrier does not move, so neither does the muzzle at 15 right and 19 down, and one
        // aim serves the whole flight.
        const int a = AngleToPlayer(115, 119);
        for (int i : frames) {
            ASSERT_EQ(run[i].shots.size(), 1u);
            const Shot& s = run[i].shots[0];
            EXPECT_EQ(s.x, 115);
            EXPECT_EQ(s.y, 119);
            EXPECT_LE(std::abs(s.angle - Norm(a)), 13);
            EXPECT_GE(s.speed, 9 - 1e-3);
            EXPECT_LE(s.speed, 11 + 1e-3);
            EXPECT_EQ(s.sheet, 4);
        }
    }
}

TEST_F(Kinds10To19Test, Kind17FiresBurstsOfTenFromItsLowerPartWithItsSidesOffset) {
    // Left of the carrier the muzzle lies 20 to 43 pixels in, right of it 10 to 33.
    struct Case { int16_t x; int lo, hi; } cases[] = {{50, 20, 43}, {200, 10, 33}};
    for (auto c : cases) {
        // The limits start far outside and narrow down over all seeds of one side, so the exact
        // comparison at the end covers both the range and the fact that its ends are reached.
        int lo = 1000, hi = -1000, ylo = 1000, yhi = -1000;
        for (uint64_t seed : kSeeds) {
            ResetWorld();
            Carrier(100, 0);
            Spawn(17, c.x, 0, seed);
            // With a start value of 25 the first shot comes on frame index 15, and the ten shots
            // of the burst end on index 24.
            const int first = world.CurEnemy.Work[kind17::ShotTimer];
            auto run = Fly(400);
            auto frames = ShotFrames(run);
            ASSERT_GE(frames.size(), 30u);
            // First burst after 10 to 29 quiet frames, ten shots a frame each, 20 to 34 quiet frames between.
            EXPECT_EQ(frames[0], first - 10);
            for (size_t k = 0; k < frames.size(); ++k) {
                // Shots are numbered through, so a multiple of 10 opens a burst and the others
                // must follow their predecessor by exactly one frame.
                if (k % 10 != 0) EXPECT_EQ(frames[k] - frames[k - 1], 1) << "seed " << seed;
                else if (k > 0) {
                    EXPECT_GE(frames[k] - frames[k - 1] - 1, 20);
                    EXPECT_LE(frames[k] - frames[k - 1] - 1, 34);
                }
                const Step& s = run[frames[k]];
                ASSERT_EQ(s.shots.size(), 1u);
                lo = std::min(lo, s.shots[0].x - s.x);
                hi = std::max(hi, s.shots[0].x - s.x);
                ylo = std::min(ylo, s.shots[0].y - s.y);
                yhi = std::max(yhi, s.shots[0].y - s.y);
                EXPECT_EQ(s.shots[0].sheet, 3);
                EXPECT_GE(s.shots[0].speed, 11 - 1e-3);
                EXPECT_LE(s.shots[0].speed, 13 + 1e-3);
            }
            // The heave repeats after four frames and adds up to zero, so the height does not
            // creep over the 400 frames.
            const int bob[4] = {1, 0, -1, 0};
            for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i].y, bob[i % 4]);
        }
        EXPECT_EQ(lo, c.lo) << "x " << c.x;
        EXPECT_EQ(hi, c.hi) << "x " << c.x;
        EXPECT_EQ(ylo, 100);
        EXPECT_EQ(yhi, 163);
    }
}

// --- kind 18 --------------------------------------------------------------------

TEST_F(Kinds10To19Test, Kind18FliesStraightAwayFromItsEntryEdge) {
    // The field is 333 wide, so x 333 is just outside on the right and flies left, while 332 is
    // still inside and goes up. The last four columns are the limits for the sideways and the
    // vertical step.
    struct Case { int16_t x, y; int dlo, dhi, elo, ehi; } cases[] = {
        {-64, 100, 3, 5, -2, 2}, {333, 100, -5, -3, -2, 2}, {100, -64, -2, 2, 4, 7},
        {0, 0, -2, 2, -7, -4},   // exactly at (0, 0) is inside the field: upwards
        {100, 470, -2, 2, -7, -4}, {332, 200, -2, 2, -7, -4}};
    for (auto c : cases) {
        for (uint64_t seed : kSeeds) {
            Spawn(18, c.x, c.y, seed);
            auto run = Fly(12);
            // The first step gives the velocity, and the loop below demands the same one on each
            // later frame.
            const int d = run[0].x - c.x, e = run[0].y - c.y;
            EXPECT_GE(d, c.dlo) << c.x << ", " << c.y;
            EXPECT_LE(d, c.dhi) << c.x << ", " << c.y;
            EXPECT_GE(e, c.elo) << c.x << ", " << c.y;
            EXPECT_LE(e, c.ehi) << c.x << ", " << c.y;
            for (size_t i = 1; i < run.size(); ++i) {
                EXPECT_EQ(run[i].x - run[i - 1].x, d);
                EXPECT_EQ(run[i].y - run[i - 1].y, e);
            }
            // Clears the world so that the next spawn does not meet the enemy and shots of this
            // round.
            ResetWorld();
        }
    }
}

TEST_F(Kinds10To19Test, Kind18TurnsItsFramesAndFiresAimedRingsOfEight) {
    for (uint64_t seed : kSeeds) {
        Spawn(18, -64, 100, seed);   // sideways, so every ring starts high enough to fire
        // The timer is lowered before it is tested, so the first ring comes on frame index first -
        // 1. The second follows at most 44 frames later, on index first + 43, which is why first +
        // 45 frames are flown.
        const int first = world.CurEnemy.Work[kind18::ShotTimer], step = world.CurEnemy.Work[kind18::FrameStep];
        int f = world.CurEnemy.Work[kind18::Frame];
        auto run = Fly(first + 45);
        for (auto& s : run) {
            // Here the step is added, and the + 8 keeps a step of -1 from giving a negative
            // remainder: from 0 it goes to 7.
            f = (f + step + 8) % 8;
            EXPECT_EQ(s.frame, 64 * f);
        }
        auto frames = ShotFrames(run);
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[0], first - 1);
        EXPECT_GE(frames[1] - frames[0], 30);
        EXPECT_LE(frames[1] - frames[0], 44);
        const Step& s = run[frames[0]];
        ASSERT_EQ(s.shots.size(), 8u);
        const int a = AngleToPlayer(s.x + 32, s.y + 32);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(s.shots[k].x, s.x + 32);
            EXPECT_EQ(s.shots[k].y, s.y + 32);
            EXPECT_EQ(s.shots[k].angle, Norm(a + 45 * k));
            EXPECT_NEAR(s.shots[k].speed, 12, 1e-3);
            EXPECT_EQ(s.shots[k].sheet, 3);
        }
    }
}

// --- kind 19 --------------------------------------------------------------------

TEST_F(Kinds10To19Test, Kind19WarpsInImmuneWithOneSoundThenAttacks) {
    world.SoundOn = -1;
    plat->sounds.clear();
    Spawn(19, 80, 60, 2);
    auto run = Fly(12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(run[i].frame, -1);
        EXPECT_TRUE(run[i].shots.empty());
        EXPECT_EQ(run[i].y, 60);
    }
    EXPECT_EQ(world.CurEnemy.Work[kind19::Appearance], 129);
    EXPECT_EQ(world.CurEnemy.W, 172);   // hittable from the frame its counter reaches 129
    EXPECT_EQ(world.CurEnemy.H, 129);
    // Two full cycles of 73 frames, so the wrap from c 72 to c 0 is covered as well. The sound
    // list is read after both flights and must still hold just the one warp sound.
    auto attack = Fly(146);
    ASSERT_EQ(plat->sounds.size(), 1u);
    EXPECT_EQ(plat->sounds[0].id, 1007);

    int y = 60;
    for (size_t i = 0; i < attack.size(); ++i) {
        const Step& s = attack[i];
        const int c = int(i + 1) % 73;
        EXPECT_EQ(s.frame, 0);
        // c = 0 also counts as a multiple of 3, so the enemy rises on the frame of the wrap and
        // again on c 3.
        EXPECT_EQ(s.y - y, c % 3 == 0 ? -1 : 0) << "c " << c;
        y = s.y;
        // Within these limits the multiples of 3 are 12 to 30, seven pairs in each cycle.
        if (c >= 10 && c <= 30 && c % 3 == 0) {
            ASSERT_EQ(s.shots.size(), 2u) << "c " << c;
            for (int k = 0; k < 2; ++k) {
                EXPECT_EQ(s.shots[k].x, s.x + 10 + 152 * k);
                EXPECT_EQ(s.shots[k].y, s.y + 115);
                EXPECT_EQ(s.shots[k].angle, 90);
                EXPECT_NEAR(s.shots[k].speed, 20, 1e-3);
                EXPECT_EQ(s.shots[k].sheet, 4);
            }
        } else if (c >= 40 && c <= 70 && c % 7 == 0) {
            ASSERT_EQ(s.shots.size(), 10u) << "c " << c;
            for (int k = 0; k < 10; ++k) {
                // The shots alternate between the guns, even k left and odd k right. The integer
                // division k / 2 gives both guns the same five speeds, 9 to 13, so each volley
                // stretches out into two lines.
                const int gx = s.x + (k % 2 ? 132 : 40), gy = s.y + 80;
                EXPECT_EQ(s.shots[k].x, gx);
                EXPECT_EQ(s.shots[k].y, gy);
                EXPECT_EQ(s.shots[k].angle, Norm(AngleToPlayer(gx, gy)));
                EXPECT_NEAR(s.shots[k].speed, 9 + k / 2, 1e-3);
                EXPECT_EQ(s.shots[k].sheet, 3);
            }
        } else {
            EXPECT_TRUE(s.shots.empty()) << "c " << c;
        }
    }
}

TEST_F(Kinds10To19Test, Kind19StaysSilentWithSoundOffAndIsShotOnlyOnceItHasAppeared) {
    world.SoundOn = 0;
    plat->sounds.clear();
    Spawn(19, 80, 60, 2);
    // Eleven separate flights of one frame, because the width has to be looked at after each of
    // them and not just at the end.
    for (int i = 0; i < 11; ++i) {
        Fly(1);
        EXPECT_EQ(world.CurEnemy.W, 0) << "frame " << i;   // width 0: no shot can hit it
    }
    Fly(1);
    EXPECT_EQ(world.CurEnemy.W, 172);
    EXPECT_TRUE(plat->sounds.empty());
}

TEST_F(Kinds10To19Test, Kind19StreakIsStretchedCentredAndOredWithoutMask) {
    PatternSheet sheet(19, 172, 172, 258);
    settings.spflgEn = 1;
    Ground();
    // The streak keeps its area: its width is 172 * 129 = 22188 divided by its height. Height 9
    // gives 2465, height 119 gives 186 and height 129 gives the true 172. The offsets 86 and 64
    // are half the full size, which keeps its middle in place.
    Place(19, 80, 100, {9, 0});
    kind19::Run(world.CurEnemy);
    // a = 9: 2465 x 9 at (80 - 1232 + 86, 100 - 4 + 64), rows 160 to 168 across the field.
    for (int x : {0, 166, 332}) {
        // 0xC0 is the ground and the image ORed together. Rows 159 and 169 must be untouched,
        // which pins the height to exactly 9.
        EXPECT_EQ(Pixel(x, 160), kGround | 0x80) << x;
        EXPECT_EQ(Pixel(x, 168), kGround | 0x80) << x;
        EXPECT_EQ(Pixel(x, 159), kGround) << x;
        EXPECT_EQ(Pixel(x, 169), kGround) << x;
    }
    // a = 119: 186 x 119 at (80 - 93 + 86, 100 - 59 + 64) = (73, 105).
    Ground();
    Place(19, 80, 100, {119, 0});
    kind19::Run(world.CurEnemy);
    EXPECT_EQ(Pixel(73, 105), kGround | 0x80);
    EXPECT_EQ(Pixel(258, 223), kGround | 0x80);
    EXPECT_EQ(Pixel(72, 105), kGround);
    EXPECT_EQ(Pixel(259, 223), kGround);
    EXPECT_EQ(Pixel(73, 224), kGround);
}

// --- through the table ------------------------------------------------------------

TEST_F(Kinds10To19Test, NonRidersLeaveTheFieldOnTheirOwn) {
    struct Case { int16_t kind, x, y; } cases[] = {
        {10, 94, -136}, {11, 150, -50}, {12, 94, 0}, {14, 57, -400}, {18, -64, 100}, {18, 150, 470}, {19, 80, 50}};
    for (auto c : cases) {
        // The limit of 1500 frames ends the run for a kind that would not leave; the life check
        // then fails. The slowest start is kind 14, which scrolls one pixel a frame from -400.
        const int frames = FramesUntilGone(c.kind, c.x, c.y, 1500);
        EXPECT_EQ(world.Enemies[0].Life, 0) << "kind " << c.kind << " still in the field";
        // Guards against the opposite error, an enemy removed right after its spawn because it
        // starts outside the field.
        EXPECT_GT(frames, 10) << "kind " << c.kind;
    }
}

} // namespace
} // namespace kv::test
