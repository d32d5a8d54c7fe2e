// SPDX-License-Identifier: GPL-3.0-or-later
// Bosses 131 to 133 and the last boss's turning core.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/arith.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bosses/bosses.h"
#include "play/enemy/spawn.h"
#include "play/enemy/table.h"
#include "play/player/collide.h"
#include "support/enemy_fixture.h"

namespace kv::test {
namespace {

class LateBossTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        savedBoss3 = Pic(BossSheet(3));
        savedCore = Pic(EnemySheet(28));
    }
    void TearDown() override {
        Pic(BossSheet(3)) = savedBoss3;
        Pic(EnemySheet(28)) = savedCore;
        GameTest::TearDown();
    }

    // The boss from its catalogue entry, in slot 0, as the current enemy.
    void SpawnBoss(int16_t kind) {
        ResetWorld();
        SpawnEnemy(kind, 0, 0);
        ASSERT_EQ(world.BossSlot, 0);
        world.CurEnemy = world.Enemies[0];
    }

    // Bullets made by one call of f, headings as the arc tangent gives them.
    template <typename F> static std::vector<Shot> Fired(F f) { return test::Fired(f, Heading::Signed); }

    int LiveLasers() const {
        return static_cast<int>(std::count_if(std::begin(world.Lasers), std::end(world.Lasers),
                                              [](const Laser& l) { return l.State > 0; }));
    }

    Picture savedBoss3, savedCore;
};

// ---- Kind 131 ----

// A 256 x 171 sheet whose left half is opaque (image index 7) and right half
// transparent, to see what the mask trick keeps.
void HalfOpaqueBoss3() {
    Picture& p = Pic(BossSheet(3));
    p.Resize(256, 342, 0);
    for (int y = 0; y < 171; ++y)
        for (int x = 0; x < 256; ++x) {
            p.Row(y)[x] = x < 128 ? 7 : 0;
            p.Row(171 + y)[x] = x < 128 ? 0 : 255;
        }
}

TEST_F(LateBossTest, Boss131EntranceIsImmuneAndLasts85Frames) {
    world.SoundOn = -1;
    SpawnEnemy(131, 0, 0);
    ASSERT_EQ(world.Enemies[0].W, 0);
    for (int frame = 1; frame <= 85; ++frame) {
        // A shot right in the middle of the picture every frame.
        world.Mytamas[0].X = 38 + 128;
        world.Mytamas[0].Y = 30 + 60;
        CheckHits();
        UpdateEnemies();
        const Enemy& e = world.Enemies[0];
        ASSERT_EQ(e.Life, 800) << "frame " << frame;
        ASSERT_EQ(e.W, 0) << "frame " << frame;
        ASSERT_EQ(e.X, 38);
        ASSERT_EQ(e.Y, 30);
        ASSERT_EQ(e.Work[boss131::EntranceCount], 2 * frame) << "frame " << frame;
        const std::vector<int> ids = SoundIds();
        ASSERT_EQ(std::count(ids.begin(), ids.end(), 1009), frame >= 11 ? 1 : 0) << "frame " << frame;
        world.Mytamas[0].Y = -16;
    }
    EXPECT_EQ(world.Enemies[0].Work[boss131::EntranceCount], 170);
    const std::vector<int> ids = SoundIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1008), 0);
    EXPECT_EQ(LiveLasers(), 0);
}

TEST_F(LateBossTest, Boss131FirstActiveFrameMovesTheHitBoxNotThePicture) {
    world.SoundOn = -1;
    HalfOpaqueBoss3();
    SeedRnd(3);
    SpawnBoss(131);
    world.CurEnemy.Work[boss131::EntranceCount] = 170;
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0);
    EXPECT_EQ(boss131::Run(world.CurEnemy), -1);
    const Enemy& e = world.CurEnemy;
    EXPECT_EQ(e.W, 128);
    EXPECT_EQ(e.Work[boss131::EntranceCount], 171);
    // From 102 toward the target (102 unless a new one was drawn).
    EXPECT_EQ(e.X, 102 + Fix((e.Work[boss131::TargetX] - 102) * 0.1));
    EXPECT_EQ(e.Y, 30 + Fix((e.Work[boss131::TargetY] - 30) * 0.1));
    // The picture is still drawn 64 pixels left of the box.
    EXPECT_EQ(Ksmap.Row(e.Y + 10)[e.X - 64 + 5], 7);
    EXPECT_EQ(Ksmap.Row(e.Y + 10)[e.X - 64 - 1], 0);
    std::vector<int> ids = SoundIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1008), 1);

    // A second active frame plays no sound and keeps the box.
    boss131::Run(world.CurEnemy);
    ids = SoundIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1008), 1);
    EXPECT_EQ(world.CurEnemy.W, 128);
    EXPECT_EQ(world.CurEnemy.Work[boss131::EntranceCount], 171);
}

TEST_F(LateBossTest, Boss131SilentWithSoundOff) {
    world.SoundOn = 0;
    SpawnBoss(131);
    for (int i = 0; i < 90; ++i) boss131::Run(world.CurEnemy);
    EXPECT_TRUE(plat->sounds.empty());
}

TEST_F(LateBossTest, Boss131MaskTrickBlackensOutsideTheOutline) {
    HalfOpaqueBoss3();
    SpawnBoss(131);
    // Frame 1: b = 2, only rows 83..87 may carry lines; no picture yet.
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 100);
    boss131::Run(world.CurEnemy);
    EXPECT_EQ(Ksmap.Row(30 + 10)[38 + 10], 100);    // inside the outline: background kept
    EXPECT_EQ(Ksmap.Row(30 + 10)[38 + 200], 0);     // outside: black
    EXPECT_EQ(Ksmap.Row(30 + 85)[38 + 200], 0);
    EXPECT_EQ(Ksmap.Row(30 + 10)[38 + 256], 100);   // beyond the block: untouched
    EXPECT_EQ(Ksmap.Row(29)[38 + 10], 100);

    // Frame 43: b = 86 > 85, the picture is copied and the band is 84 wide.
    for (int i = 2; i <= 42; ++i) boss131::Run(world.CurEnemy);
    std::fill(Ksmap.px.begin(), Ksmap.px.end(), 100);
    boss131::Run(world.CurEnemy);
    EXPECT_EQ(world.CurEnemy.Work[boss131::EntranceCount], 86);
    EXPECT_EQ(Ksmap.Row(30 + 0)[38 + 10], 7);       // row 0 lies outside the band
    EXPECT_EQ(Ksmap.Row(30 + 170)[38 + 10], 7);
    EXPECT_EQ(Ksmap.Row(30 + 0)[38 + 200], 0);
    EXPECT_EQ(Ksmap.ForeColor, 0x0000FFFFu);        // the fore colour is put back
}

TEST_F(LateBossTest, Boss131GlideStopsShortOfItsTarget) {
    // Targets change only on a rare draw; find a seed that keeps them for 30
    // frames, so the glide alone is seen (from y 30 to target 0 it stops at 9).
    bool seen = false;
    for (uint64_t s = 1; s <= 200 && !seen; ++s) {
        SeedRnd(s);
        SpawnBoss(131);
        world.CurEnemy.Work[boss131::EntranceCount] = 171;
        world.CurEnemy.W = 128;
        world.CurEnemy.X = 102;
        world.CurEnemy.Work[boss131::AttackCycle] = 89;   // quiet stretch of the long cycle first
        std::vector<int> ys;
        bool kept = true;
        for (int i = 0; i < 30 && kept; ++i) {
            boss131::Run(world.CurEnemy);
            kept = world.CurEnemy.Work[boss131::TargetX] == 102 && world.CurEnemy.Work[boss131::TargetY] == 0;
            ys.push_back(world.CurEnemy.Y);
        }
        if (!kept) continue;
        seen = true;
        const std::vector<int> head = {27, 25, 23, 21, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 9, 9};
        EXPECT_EQ(std::vector<int>(ys.begin(), ys.begin() + head.size()), head);
        EXPECT_EQ(ys.back(), 9);
        EXPECT_EQ(world.CurEnemy.X, 102);
    }
    EXPECT_TRUE(seen);
}

TEST_F(LateBossTest, Boss131ShortCycleByPartsAlive) {
    struct Case { bool p1, p2; size_t bullets; bool aimedPair; };
    const Case cases[] = {
        {true, true, 1, true},    // both parts: one aimed bullet (sheet 3)
        {true, false, 5, false},  // one part: a five-way fan
        {false, true, 5, false},
    };
    for (const Case& c : cases) {
        SpawnBoss(131);
        world.CurEnemy.Work[boss131::EntranceCount] = 171;
        world.CurEnemy.W = 128;
        world.Enemies[1].Life = c.p1 ? 10 : 0;
        world.Enemies[2].Life = c.p2 ? 10 : 0;
        world.CurEnemy.Work[boss131::AttackCycle] = 18;
        EXPECT_TRUE(Fired([] { boss131::Run(world.CurEnemy); }).empty());
        EXPECT_EQ(world.CurEnemy.Work[boss131::AttackCycle], 19);
        const std::vector<Shot> shots = Fired([] { boss131::Run(world.CurEnemy); });
        EXPECT_EQ(world.CurEnemy.Work[boss131::AttackCycle], 0);
        ASSERT_EQ(shots.size(), c.bullets);
        const int x = world.CurEnemy.X, y = world.CurEnemy.Y;
        for (const Shot& s : shots) {
            EXPECT_EQ(s.sheet, 3);
            EXPECT_EQ(s.x, x + 64);
            EXPECT_GE(s.y, y + 100);
            EXPECT_LE(s.y, y + 134);
        }
        if (!c.aimedPair) {
            for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i].angle - shots[i - 1].angle, 15);
        }
    }
}

TEST_F(LateBossTest, Boss131LongCycleOnceBothPartsAreGone) {
    SpawnBoss(131);
    world.CurEnemy.Work[boss131::EntranceCount] = 171;
    world.CurEnemy.W = 128;
    world.CurEnemy.Work[boss131::AttackCycle] = 19;   // where the short cycle left it: goes on at 20
    std::vector<size_t> perFrame;
    std::vector<int> lasersAt;
    for (int i = 0; i < 169; ++i) {
        for (Laser& l : world.Lasers) l.State = 0;
        perFrame.push_back(Fired([] { boss131::Run(world.CurEnemy); }).size());
        if (LiveLasers() > 0) lasersAt.push_back(world.CurEnemy.Work[boss131::AttackCycle]);
    }
    // g runs 20..169 then 0..18: two aimed streams while g <= 30.
    EXPECT_EQ(perFrame[0], 2u);            // g 20
    EXPECT_EQ(perFrame[10], 2u);           // g 30
    EXPECT_EQ(perFrame[11], 0u);           // g 31
    EXPECT_EQ(perFrame[105 - 20], 8u);     // g 105: two fans of four
    EXPECT_EQ(perFrame[106 - 20], 0u);
    EXPECT_EQ(perFrame[150], 2u);          // g 0
    // Thrown lasers at 40..88 and 140..160, every fourth frame.
    std::vector<int> want;
    for (int g = 40; g <= 88; g += 4) want.push_back(g);
    for (int g = 140; g <= 160; g += 4) want.push_back(g);
    EXPECT_EQ(lasersAt, want);
}

// ---- Kind 132 ----

TEST_F(LateBossTest, Boss132SlidesInAndHoldsItsLifeInTheFirstPhase) {
    for (bool hard : {false, true}) {
        SetChecked(Mnu::Hard, hard);
        SetChecked(Mnu::Normal, !hard);
        SpawnBoss(132);
        EXPECT_EQ(world.BossLife, hard ? 1350 : 900);
        for (int i = 1; i <= 4; ++i) world.Enemies[i].Life = 5;   // all parts alive
        int arrived = 0;
        for (int frame = 1; frame <= 80; ++frame) {
            if (frame > 1) world.CurEnemy.Life = static_cast<int16_t>(900 - 3 * frame);   // as if shot
            EXPECT_EQ(boss132::Run(world.CurEnemy), -1);
            const Enemy& e = world.CurEnemy;
            ASSERT_EQ(e.Life, 900) << "frame " << frame;
            ASSERT_EQ(e.X, 38);
            if (arrived == 0 && e.Y >= 0) arrived = frame;
            ASSERT_EQ(e.Work[boss132::Phase], 0);
        }
        EXPECT_EQ(arrived, 63);
        EXPECT_EQ(world.CurEnemy.Y, 2);
    }
}

TEST_F(LateBossTest, Boss132CountsANeverFilledSlotAsDestroyed) {
    SpawnBoss(132);
    for (int i = 1; i <= 3; ++i) world.Enemies[i].Life = 5;
    // Slot 4 never held a part: its record still stands where a free slot was left.
    world.Enemies[4] = Enemy{};
    world.Enemies[4].X = 200;
    world.Enemies[4].Y = 100;
    std::vector<Shot> shots = Fired([] { boss132::Run(world.CurEnemy); });
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].x, 220);
    EXPECT_EQ(shots[0].y, 130);
    EXPECT_EQ(shots[0].sheet, 1);
    const int16_t reload = world.Enemies[4].Work[boss132::PartCountdown];
    EXPECT_GE(reload, 20);
    EXPECT_LE(reload, 29);
    EXPECT_EQ(world.CurEnemy.Work[boss132::Phase], 0);
    // The wreck fires again after reload + 1 frames.
    for (int i = 0; i < reload; ++i) ASSERT_TRUE(Fired([] { boss132::Run(world.CurEnemy); }).empty()) << i;
    EXPECT_EQ(Fired([] { boss132::Run(world.CurEnemy); }).size(), 1u);

    // The three real parts fall: the second phase starts next frame, from 900.
    for (int i = 1; i <= 3; ++i) world.Enemies[i].Life = 0;
    world.CurEnemy.Life = 17;
    boss132::Run(world.CurEnemy);
    EXPECT_EQ(world.CurEnemy.Work[boss132::Phase], 1);
    EXPECT_EQ(world.CurEnemy.Life, 900);
    world.CurEnemy.Life = 17;
    boss132::Run(world.CurEnemy);
    EXPECT_EQ(world.CurEnemy.Life, 17);   // no longer held
    EXPECT_EQ(world.CurEnemy.Work[boss132::AttackCycle], 1);
}

TEST_F(LateBossTest, Boss132SecondPhaseAttacks) {
    SpawnBoss(132);
    world.CurEnemy.Y = 2;
    world.CurEnemy.Work[boss132::Phase] = 1;
    for (int i = 1; i <= 4; ++i) {
        world.Enemies[i].X = static_cast<int16_t>(40 * i);
        world.Enemies[i].Y = 60;
    }
    world.MyX = 38 + 60 - 15;   // ship centre straight below the left gun
    std::vector<std::vector<Shot>> byD(180);
    for (int d = 1; d < 180; ++d) byD[d] = Fired([] { boss132::Run(world.CurEnemy); });
    // Fans of d / 4 from each gun, centred on the ship: the left gun's middle
    // bullet of the 3-way fan heads straight down.
    ASSERT_EQ(byD[12].size(), 6u);
    EXPECT_EQ(byD[12][0].angle, 90 - 16);
    EXPECT_EQ(byD[12][1].angle, 90);
    EXPECT_EQ(byD[12][2].angle, 90 + 16);
    EXPECT_EQ(byD[28].size(), 14u);
    EXPECT_TRUE(byD[13].empty());
    EXPECT_TRUE(byD[32].empty());
    // 60..90: tall bullets from a wreck.
    for (int d = 60; d <= 90; ++d) {
        ASSERT_EQ(byD[d].size(), 1u) << d;
        EXPECT_EQ(byD[d][0].sheet, 2);
        EXPECT_EQ(byD[d][0].y, 100);
        EXPECT_EQ((byD[d][0].x - 20) % 40, 0);
    }
    // 120..179: guns take turns and climb from Y + 170 to Y + 52.
    ASSERT_EQ(byD[120].size(), 1u);
    EXPECT_EQ(byD[120][0].x, 38 + 100);
    EXPECT_EQ(byD[120][0].y, 2 + 170);
    ASSERT_EQ(byD[179].size(), 1u);
    EXPECT_EQ(byD[179][0].x, 38 + 156);
    EXPECT_EQ(byD[179][0].y, 2 + 52);
    EXPECT_TRUE(byD[100].empty());
}

// ---- Kind 133 ----

TEST_F(LateBossTest, Boss133IsHeldOnItsBounds) {
    struct Case { int16_t x, y, vx, vy; int16_t wantX, wantY; bool stopX, stopY; };
    const Case cases[] = {
        {180, 50, 40, 0, 173, -1, true, false},
        {-4, 50, -40, 0, 0, -1, true, false},
        {80, 104, 0, 30, -1, 100, false, true},
        {80, -3, 0, -30, -1, 0, false, true},
        {-2, 101, -20, 20, 0, 100, true, true},
    };
    for (const Case& c : cases) {
        SpawnBoss(133);
        Enemy& e = world.CurEnemy;
        e.X = c.x;
        e.Y = c.y;
        e.Work[boss133::SpeedX] = c.vx;
        e.Work[boss133::SpeedY] = c.vy;
        boss133::Run(world.CurEnemy);
        // Put back on the bound with that axis stopped; the other axis steps on.
        if (c.stopX) {
            EXPECT_EQ(e.Work[boss133::SpeedX], 0) << c.x;
            EXPECT_EQ(e.X, c.wantX);
        }
        if (c.stopY) {
            EXPECT_EQ(e.Work[boss133::SpeedY], 0) << c.y;
            EXPECT_EQ(e.Y, c.wantY);
        }
        if (!c.stopX) {
            EXPECT_EQ(e.X, c.x + e.Work[boss133::SpeedX] / 10);
        }
        if (!c.stopY) {
            EXPECT_EQ(e.Y, c.y + e.Work[boss133::SpeedY] / 10);
        }
    }
}

TEST_F(LateBossTest, Boss133StepsPastABoundForOneFrame) {
    SpawnBoss(133);
    Enemy& e = world.CurEnemy;
    e.X = 170;
    e.Work[boss133::SpeedX] = 50;   // plus at most 10 from the wander: a step of 4 to 6
    boss133::Run(world.CurEnemy);
    EXPECT_GT(e.X, 173);
    boss133::Run(world.CurEnemy);
    EXPECT_EQ(e.X, 173);
    EXPECT_EQ(e.Work[boss133::SpeedX], 0);
    // Over a long wander, a frame that starts outside the box ends on its bound.
    for (int i = 0; i < 3000; ++i) {
        const int16_t x0 = e.X, y0 = e.Y;
        boss133::Run(world.CurEnemy);
        if (x0 > 173 || x0 < 0) {
            ASSERT_EQ(e.X, x0 > 173 ? 173 : 0) << i;
            ASSERT_EQ(e.Work[boss133::SpeedX], 0);
        }
        if (y0 > 100 || y0 < 0) {
            ASSERT_EQ(e.Y, y0 > 100 ? 100 : 0) << i;
            ASSERT_EQ(e.Work[boss133::SpeedY], 0);
        }
        for (Entama& t : world.Entamas) t.Frame = -1;
    }
}

TEST_F(LateBossTest, Boss133CycleLasersRingsAndTheStar) {
    SpawnBoss(133);
    Enemy& e = world.CurEnemy;
    // 0..40: a laser every fourth frame (a new one has had one update: State 2).
    auto fresh = [] {
        return std::count_if(std::begin(world.Lasers), std::end(world.Lasers),
                             [](const Laser& l) { return l.State == 2; });
    };
    e.Work[boss133::AttackCycle] = 249;
    std::vector<int> newAt;
    for (int i = 0; i <= 45; ++i) {
        boss133::Run(world.CurEnemy);
        if (fresh() > 0) newAt.push_back(e.Work[boss133::AttackCycle]);
        for (Laser& l : world.Lasers) l.State = 0;
    }
    EXPECT_EQ(newAt, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40}));

    // 60..100 even: rings of eight large bullets.
    e.Work[boss133::AttackCycle] = 59;
    std::vector<Shot> ring = Fired([] { boss133::Run(world.CurEnemy); });
    ASSERT_EQ(ring.size(), 8u);
    for (const Shot& s : ring) EXPECT_EQ(s.sheet, 4);
    EXPECT_TRUE(Fired([] { boss133::Run(world.CurEnemy); }).empty());   // e 61

    // 164: the star of eight lasers at 8 pixels per frame, from the centre.
    e.Work[boss133::AttackCycle] = 163;
    boss133::Run(world.CurEnemy);
    for (int k = 0; k < 8; ++k) {
        const Laser& l = world.Lasers[k];
        ASSERT_EQ(l.State, 2);   // started and updated once by the aim-once rule
        EXPECT_FLOAT_EQ(l.VX, static_cast<float>(std::cos(45 * k * kDeg) * 8));
        EXPECT_FLOAT_EQ(l.VY, static_cast<float>(std::sin(45 * k * kDeg) * 8));
    }

    // 185..240: fans of seven (sheet 0) and aimed shots (sheet 1) in turn.
    e.Work[boss133::AttackCycle] = 184;
    const std::vector<Shot> fan = Fired([] { boss133::Run(world.CurEnemy); });
    ASSERT_EQ(fan.size(), 7u);
    EXPECT_EQ(fan[0].sheet, 0);
    EXPECT_TRUE(Fired([] { boss133::Run(world.CurEnemy); }).empty());
    const std::vector<Shot> aimed = Fired([] { boss133::Run(world.CurEnemy); });
    ASSERT_EQ(aimed.size(), 1u);
    EXPECT_EQ(aimed[0].sheet, 1);
}

// ---- The core ----

// Frame f of the core sheet shows index f + 1; masks are black.
void NumberedCoreSheet() {
    Picture& p = Pic(EnemySheet(28));
    p.Resize(256, 88, 0);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 256; ++x) p.Row(y)[x] = static_cast<uint8_t>(x / 32 + 1);
}

TEST_F(LateBossTest, CoreFramesRunInPairs) {
    NumberedCoreSheet();
    world.CurEnemy = Enemy{};
    std::vector<int> frames;
    for (int i = 0; i < 20; ++i) {
        std::fill(Ksmap.px.begin(), Ksmap.px.end(), 0xFF);
        DrawBossCore(world.CurEnemy, 50, 60);
        frames.push_back(Ksmap.Row(60)[50] - 1);
        EXPECT_EQ(Ksmap.Row(60 + 43)[50 + 31], Ksmap.Row(60)[50]);
        EXPECT_EQ(Ksmap.Row(60 + 44)[50], 0xFF);
        EXPECT_EQ(Ksmap.Row(60)[50 + 32], 0xFF);
    }
    const std::vector<int> want = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0, 0, 1, 1, 2};
    EXPECT_EQ(frames, want);
    EXPECT_EQ(world.CurEnemy.Work[CoreClock], 4);
}

TEST_F(LateBossTest, Boss133DrawsItsCoreOnTop) {
    NumberedCoreSheet();
    SpawnBoss(133);
    world.CurEnemy.Work[boss133::AttackCycle] = 41;   // a quiet stretch of the cycle
    boss133::Run(world.CurEnemy);
    const Enemy& e = world.CurEnemy;
    EXPECT_EQ(e.Work[CoreClock], 1);
    EXPECT_EQ(Ksmap.Row(e.Y + 58)[e.X + 64], 1);
    boss133::Run(world.CurEnemy);
    EXPECT_EQ(world.CurEnemy.Work[CoreClock], 2);
}

TEST_F(LateBossTest, FallenCoreKeepsTurningThroughTheCountdown) {
    NumberedCoreSheet();
    SpawnBoss(133);
    world.StageNo = 6;
    world.Enemies[0].Life = 0;   // fallen
    world.Enemies[0].X = 90;
    world.Enemies[0].Y = 30;
    world.Enemies[0].Work[CoreClock] = 5;
    world.WarnTimer = -1;
    Frames(3);
    EXPECT_EQ(world.Enemies[0].Work[CoreClock], 8);
    EXPECT_EQ(world.Enemies[0].X, 90);
}

TEST_F(LateBossTest, FallenCoreKeepsTurningThroughTheFinalGlow) {
    NumberedCoreSheet();
    SpawnBoss(133);
    world.Enemies[0].Life = 0;   // fallen
    world.Enemies[0].X = 90;
    world.Enemies[0].Y = 30;
    world.Enemies[0].Work[CoreClock] = 5;
    world.GameMode = FinalBlast;
    world.ModeTimer = 0;
    Frames(3);
    EXPECT_EQ(world.Enemies[0].Work[CoreClock], 8);
    EXPECT_EQ(world.CurEnemy.X, 90);   // the glow's centre is the boss's
    EXPECT_EQ(Ksmap.Row(30 + 58)[90 + 64], 5);   // frame 4 of the core, where the boss fell
}

// ---- Each boss drives its own laser rule, every frame ----

TEST_F(LateBossTest, EachBossRunsItsLaserRule) {
    struct Case {
        int16_t kind;
        int16_t entrance;   // Work(0) to start from (131: still materialising or not)
        bool moved;         // whether the laser is updated at all
        int16_t state;      // State after one frame
        float vx;           // VX after one frame (NAN: just not 0)
    };
    const Case cases[] = {
        {131, 0, false, 1, 0.0f},       // no lasers while it materialises
        {131, 171, true, 1, NAN},       // homing: pulled toward the ship
        {132, 0, true, 1, 11.0f},       // right angle: below the ship's row, turns toward it (to the right)
        {133, 0, true, 2, 0.0f},        // aim once: counts its updates
    };
    for (const Case& c : cases) {
        SpawnBoss(c.kind);
        world.CurEnemy.Work[0] = c.entrance;
        if (c.kind == 131 && c.entrance > 170) world.CurEnemy.W = 128;
        if (c.kind == 133) world.CurEnemy.Work[boss133::AttackCycle] = 45;   // quiet: no lasers of its own
        for (Laser& l : world.Lasers) l.State = 0;
        world.Lasers[7].State = 1;
        world.Lasers[7].X = 120;
        world.Lasers[7].Y = 440;
        world.Lasers[7].VX = 0;
        world.Lasers[7].VY = 0;
        BehaviourOf(c.kind)(world.CurEnemy);
        const Laser& l = world.Lasers[7];
        EXPECT_EQ(l.State, c.state) << c.kind;
        if (std::isnan(c.vx)) {
            EXPECT_NE(l.VX, 0.0f) << c.kind;
        } else {
            EXPECT_EQ(l.VX, c.vx) << c.kind;
        }
        EXPECT_EQ(l.TrailX[5] != 0, c.moved) << c.kind;
    }
}

} // namespace
} // namespace kv::test
