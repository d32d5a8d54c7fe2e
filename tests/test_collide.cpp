// SPDX-License-Identifier: GPL-3.0-or-later
// Shots against enemies, kill points and multipliers, bullets against the ship.
#include <string>
#include <vector>

#include "base/rnd.h"
#include "base/trace.h"
#include "base/world.h"
#include "game/score.h"
#include "media/render/surface.h"
#include "play/player/collide.h"
#include "support/fixture.h"

namespace kv {
namespace {

class RecordingTracer : public Tracer {
public:
    struct KillEv { int slot, kind; int32_t points; int mult; };
    std::vector<KillEv> kills;
    std::vector<int32_t> scores;
    std::vector<int> hits;
    void Spawn(int, int, int, int, int) override {}
    void Kill(int slot, int kind, int32_t points, int mult) override { kills.push_back({slot, kind, points, mult}); }
    void Score(int32_t s) override { scores.push_back(s); }
    void Hit(int shield) override { hits.push_back(shield); }
    void ScriptLine(std::string_view) override {}
};

class CollideTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.GameMode = Play;
        world.SoundOn = -1;
        world.Shield = 100;
        world.Score = 0;
        world.MyX = 150;
        world.MyY = 397;
        settings.dsflgDots = 0;   // sparks draw random numbers of their own; only the bursts are counted
        tracer = &trace;
    }
    static Enemy& Put(int j, int16_t x, int16_t y, int16_t w, int16_t h, int16_t life, int16_t kind = 3) {
        Enemy& e = world.Enemies[j];
        e = Enemy{};
        e.X = x; e.Y = y; e.W = w; e.H = h; e.Life = life; e.Kind = kind;
        return e;
    }
    static Mytama& Fire(int i, int16_t x, int16_t y) {
        world.Mytamas[i] = {x, y, 0, -20};
        return world.Mytamas[i];
    }
    static Entama& Bullet(int k, int32_t px, int32_t py, int16_t w, int16_t h) {
        Entama& b = world.Entamas[k];
        b = Entama{};
        b.X = px * 10000; b.Y = py * 10000; b.W = w; b.H = h; b.Frame = 0;
        return b;
    }
    std::vector<int> SoundIds() const {
        std::vector<int> out;
        for (const auto& s : plat->sounds) out.push_back(s.id);
        return out;
    }
    RecordingTracer trace;
};

TEST_F(CollideTest, KillPointsTable) {
    struct Case { int32_t s, points; };
    const Case cases[] = {{16, 0}, {21, 0}, {22, 10}, {32, 30}, {48, 110}, {64, 260}, {96, 880},
                          {128, 2090}, {256, 16770}, {257, 16970}, {333, 36920},
                          {1291, 2151680}};   // 1291³ no longer fits 32 bits
    for (const Case& c : cases) EXPECT_EQ(KillPoints(c.s), c.points) << "S " << c.s;
}

TEST_F(CollideTest, ProximityBands) {
    struct Case { int16_t myY; int16_t centreOffset; bool boss; int mult; };
    // centreOffset is the enemy's centre row minus the ship's centre row.
    const Case cases[] = {
        {200, 0, false, 5},   {200, 32, false, 5},  {200, -32, false, 5}, {200, 33, false, 4},
        {200, 48, false, 4},  {200, -49, false, 3}, {200, 64, false, 3},  {200, 65, false, 2},
        {200, 112, false, 2}, {200, -113, false, 1}, {200, 300, false, 1},
        {306, 0, false, 5},   // the ship's centre row 322 is above 322.7
        {307, 0, false, 1},   // 323: the lowest 30 % always score single
        {0, 0, true, 1},      // the boss always scores single
    };
    for (const Case& c : cases) {
        world.MyY = c.myY;
        world.BossSlot = c.boss ? 4 : -1;
        // An odd height: H \ 2 drops the half.
        Put(4, 100, static_cast<int16_t>(c.myY + 16 + c.centreOffset - 16), 40, 33, 1);
        EXPECT_EQ(ProximityMultiplier(4), c.mult) << "MyY " << c.myY << " offset " << c.centreOffset;
    }
}

TEST_F(CollideTest, ShotBoxAgainstEnemyBox) {
    // Enemy at (100, 100), 32 x 24: a shot hits for a in 96..128, b in 88..116.
    struct Case { int16_t a, b; bool hit; };
    const Case cases[] = {
        {96, 100, true},  {95, 100, false}, {128, 100, true},  {129, 100, false},
        {110, 88, true},  {110, 87, false}, {110, 116, true},  {110, 117, false},
    };
    for (const Case& c : cases) {
        for (Mytama& m : world.Mytamas) m.Y = -16;
        Put(0, 100, 100, 32, 24, 5);
        Mytama& m = Fire(0, c.a, c.b);
        CheckHits();
        EXPECT_EQ(world.Enemies[0].Life, c.hit ? 4 : 5) << c.a << "," << c.b;
        EXPECT_EQ(m.Y == -16, c.hit) << c.a << "," << c.b;
    }
}

TEST_F(CollideTest, UnhittableEnemiesAndFreeShots) {
    Put(0, 100, 100, 0, 24, 5);       // width 0: immune
    Put(1, 200, 100, 32, 24, 0);      // free slot
    Fire(0, 100, 100);
    Fire(1, 210, 100);
    world.Mytamas[2] = {110, -16, 0, -20};   // a free shot slot never hits
    Put(2, 100, -20, 32, 24, 5);
    CheckHits();
    EXPECT_EQ(world.Enemies[0].Life, 5);
    EXPECT_EQ(world.Enemies[1].Life, 0);
    EXPECT_EQ(world.Enemies[2].Life, 5);
    EXPECT_EQ(world.Mytamas[0].Y, 100);
    EXPECT_EQ(world.Mytamas[1].Y, 100);
    EXPECT_EQ(world.KillCount, 0);
}

TEST_F(CollideTest, OneEnemyPerShotTheLowestSlot) {
    Put(3, 100, 100, 32, 32, 5);
    Put(1, 100, 100, 32, 32, 5);
    Fire(0, 110, 100);
    CheckHits();
    EXPECT_EQ(world.Enemies[1].Life, 4);
    EXPECT_EQ(world.Enemies[3].Life, 5);
}

TEST_F(CollideTest, TwoShotsOnAOneLifeEnemy) {
    Put(0, 100, 100, 32, 32, 1);
    Put(5, 100, 100, 32, 32, 3);   // behind it, in a higher slot
    Fire(0, 110, 100);
    Mytama& second = Fire(1, 112, 100);
    CheckHits();
    EXPECT_EQ(world.Enemies[0].Life, 0);
    EXPECT_EQ(world.KillCount, 1);
    EXPECT_EQ(world.Enemies[5].Life, 2);   // the second shot passed through to it
    EXPECT_EQ(second.Y, -16);

    // With nothing behind, the second shot flies on.
    for (Mytama& m : world.Mytamas) m.Y = -16;
    Put(0, 100, 100, 32, 32, 1);
    world.Enemies[5].Life = 0;
    Fire(0, 110, 100);
    Mytama& third = Fire(1, 112, 100);
    CheckHits();
    EXPECT_EQ(third.Y, 100);
    EXPECT_EQ(world.KillCount, 2);
}

TEST_F(CollideTest, ToughEnemiesSetTheFocusTimer) {
    struct Case { int16_t life; int focus; };
    const Case cases[] = {{11, 10}, {10, 10}, {9, 0}, {2, 0}};
    for (const Case& c : cases) {
        world.FocusTimer = 0;
        Put(0, 100, 100, 32, 32, c.life);
        Fire(0, 110, 100);
        CheckHits();
        EXPECT_EQ(world.FocusTimer, c.focus) << "life " << c.life;
    }
}

TEST_F(CollideTest, KillScoresTracesAndExplodesBySize) {
    // Random numbers drawn by each burst: three per explosion, none for a small one.
    struct Case { int16_t w, h; int32_t points; uint64_t draws; int sound; };
    const Case cases[] = {
        {16, 16, 0, 0, 1000},       // worth nothing, still a kill with a burst and a sound
        {32, 20, 30, 0, 1000},
        {48, 40, 110, 3 * 4, 1001},     // 48² \ 600 + 1 = 4
        {20, 64, 260, 3 * 7, 1001},     // 7
        {65, 10, 270, 3 * 6, 1002},     // 65² \ 800 + 1 = 6
        {256, 100, 16770, 3 * 82, 1002},
        {300, 60, 27000, 3 * 31, 1005},  // a big ordinary enemy bursts like a boss
    };
    world.MyY = 200;
    for (const Case& c : cases) {
        plat->sounds.clear();
        trace.kills.clear();
        int32_t score = world.Score;
        int16_t kills = world.KillCount;
        Put(7, 100, static_cast<int16_t>(216 - c.h / 2), c.w, c.h, 1, 9);
        Fire(0, 104, static_cast<int16_t>(216 - c.h / 2));
        uint64_t before = RndCount();
        CheckHits();
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(world.KillCount, kills + 1);
        EXPECT_EQ(world.Score, score + c.points * 5);
        EXPECT_EQ(RndCount() - before, c.draws);
        EXPECT_EQ(SoundIds(), std::vector<int>{c.sound});
        ASSERT_EQ(trace.kills.size(), 1u);
        EXPECT_EQ(trace.kills[0].slot, 7);
        EXPECT_EQ(trace.kills[0].kind, 9);
        EXPECT_EQ(trace.kills[0].points, c.points);
        EXPECT_EQ(trace.kills[0].mult, 5);
        EXPECT_EQ(trace.scores.back(), world.Score);
        EXPECT_EQ(world.WarnTimer, 0);   // not the boss: the stage goes on
    }
}

TEST_F(CollideTest, OnlyTheLastKillOfTheFrameIsHeard) {
    Put(0, 100, 100, 48, 48, 1);    // medium
    Put(1, 200, 100, 16, 16, 1);    // small
    Fire(0, 210, 100);              // the earlier shot kills the small one
    Fire(1, 110, 100);              // the later shot kills the medium one
    CheckHits();
    EXPECT_EQ(world.KillCount, 2);
    EXPECT_EQ(SoundIds(), std::vector<int>{1001});

    // A boss-sized kill does not change the class: the small kill before it is still heard.
    plat->sounds.clear();
    for (Mytama& m : world.Mytamas) m.Y = -16;
    Put(0, 0, 100, 300, 60, 1);
    Put(1, 310, 100, 16, 16, 1);
    Fire(0, 310, 100);
    Fire(1, 10, 100);
    CheckHits();
    EXPECT_EQ(SoundIds(), (std::vector<int>{1005, 1000}));

    // Silent without sound.
    plat->sounds.clear();
    world.SoundOn = 0;
    Put(0, 100, 100, 48, 48, 1);
    Fire(0, 110, 100);
    CheckHits();
    EXPECT_TRUE(plat->sounds.empty());
}

TEST_F(CollideTest, ExplosionPlaces) {
    // A small kill: one explosion over it at once.
    Put(0, 100, 120, 24, 24, 1);
    Fire(0, 105, 120);
    CheckHits();
    const Bomb& small = world.Bombs[(world.BombNext + 31) % 32];
    EXPECT_EQ(small.X, 92);
    EXPECT_EQ(small.Y, 112);
    EXPECT_EQ(small.Frame, 0);

    // A medium kill: scattered over the enemy, up to four frames late.
    Put(0, 100, 120, 64, 40, 1);
    Fire(0, 105, 120);
    int16_t first = world.BombNext;
    CheckHits();
    for (int i = 0; i < 7; ++i) {
        const Bomb& b = world.Bombs[(first + i) % 32];
        EXPECT_GE(b.X, 76);
        EXPECT_LE(b.X, 76 + 63);
        EXPECT_GE(b.Y, 96);
        EXPECT_LE(b.Y, 96 + 39);
        EXPECT_LE(b.Frame, 0);
        EXPECT_GE(b.Frame, -4);
    }
}

TEST_F(CollideTest, TheBossFallEndsTheStage) {
    world.MyY = 100;   // level with the boss: the multiplier still is 1
    world.BossSlot = 2;
    Put(2, 100, 80, 64, 48, 1, 128);
    std::snprintf(world.SetnSlots[1].Text, sizeof world.SetnSlots[1].Text, "set 3 100 -70");
    world.SetnSlots[1].Count = 4;
    Bullet(10, 10, 10, 8, 8);
    Bullet(79, 300, 10, 8, 8);
    Fire(0, 110, 100);
    uint64_t before = RndCount();
    CheckHits();
    EXPECT_EQ(world.WarnTimer, -1);
    EXPECT_EQ(world.Score, 16970);           // a small boss scores as size 257
    ASSERT_EQ(trace.kills.size(), 1u);
    EXPECT_EQ(trace.kills[0].mult, 1);
    for (const SetnSlot& s : world.SetnSlots) EXPECT_EQ(s.Text[0], '\0');
    EXPECT_EQ(world.SetnSlots[1].Count, 4);   // only the text is cleared
    for (const Entama& b : world.Entamas) EXPECT_EQ(b.Frame, -1);
    EXPECT_EQ(RndCount() - before, 93u);
    EXPECT_EQ(SoundIds(), std::vector<int>{1005});
    EXPECT_EQ(world.BossSlot, 2);
    // 31 explosions up to 15 frames late, then the big one centred on the boss.
    const Bomb& big = world.Bombs[(world.BombNext + 31) % 32];
    EXPECT_EQ(big.X, 100 + 32 - 72);
    EXPECT_EQ(big.Y, 80 + 24 - 72);
    EXPECT_EQ(big.Frame, 128);
    for (int i = 0; i < 31; ++i) {
        const Bomb& b = world.Bombs[(world.BombNext + i) % 32];
        EXPECT_GE(b.X, 100 - 56);
        EXPECT_LE(b.X, 100 - 56 + 127);
        EXPECT_LE(b.Frame, 0);
        EXPECT_GE(b.Frame, -15);
    }
}

TEST_F(CollideTest, BulletBoxAgainstTheShipsCore) {
    // The ship at (150, 300): its core is x 161..169, y 311..319.
    struct Case { int32_t x, y; int16_t w, h; bool hit; };
    const Case cases[] = {
        {169, 315, 1, 1, true},   {170, 315, 1, 1, false},
        {153, 315, 8, 1, false},  {154, 315, 8, 1, true},    // right edge at 161 / 162
        {165, 319, 1, 1, true},   {165, 320, 1, 1, false},
        {165, 303, 4, 8, false},  {165, 304, 4, 8, true},
        {129, 300, 32, 32, false},                            // covers the sprite's corner only
        {150, 300, 32, 32, true},
    };
    world.MyX = 150;
    world.MyY = 300;
    for (const Case& c : cases) {
        world.Shield = 100;
        world.MyHit = 0;
        Bullet(5, c.x, c.y, c.w, c.h);
        CheckHits();
        EXPECT_EQ(world.Shield, c.hit ? 92 : 100) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        world.Entamas[5].Frame = -1;
    }
}

TEST_F(CollideTest, BulletPositionsDropTheirFractionTowardZero) {
    // x -0.5 px with width 12 reaches column 11 if taken as -1, and 12 when taken as 0.
    world.MyX = 0;
    world.MyY = 0;
    Entama& b = Bullet(0, 0, 15, 12, 1);
    b.X = -5000;
    CheckHits();
    EXPECT_EQ(world.Shield, 92);
}

TEST_F(CollideTest, ABulletHitFlashesAndClearsEveryBullet) {
    Ksmap.Resize(333, 461, 0);
    world.MyX = 150;
    world.MyY = 300;
    Bullet(3, 165, 315, 4, 4);
    Bullet(4, 165, 315, 4, 4);
    Bullet(60, 10, 10, 4, 4);
    CheckHits();
    EXPECT_EQ(world.Shield, 92);   // once, however many bullets touch
    EXPECT_EQ(world.MyHit, 16);
    for (const Entama& e : world.Entamas) EXPECT_EQ(e.Frame, -1);
    EXPECT_EQ(SoundIds(), std::vector<int>{1003});
    EXPECT_EQ(trace.hits, std::vector<int>{92});
    EXPECT_EQ(Ksmap.Row(0)[0], 255);
    EXPECT_EQ(Ksmap.Row(460)[332], 255);
}

TEST_F(CollideTest, TheShipIsImmuneWhileFlashingOrDying) {
    for (int16_t hit : {5, -3}) {
        world.MyHit = hit;
        world.Shield = 50;
        Bullet(0, 165, 315, 8, 8);
        world.MyX = 150;
        world.MyY = 300;
        CheckHits();
        EXPECT_EQ(world.Shield, 50);
        EXPECT_EQ(world.Entamas[0].Frame, 0);
    }
}

TEST_F(CollideTest, ShieldZeroSurvivesBelowZeroDestroys) {
    struct Case { int16_t shield; int16_t hit; uint64_t draws; };
    const Case cases[] = {{8, 16, 0}, {7, -1, 93}, {1, -1, 93}};
    for (const Case& c : cases) {
        world.Shield = c.shield;
        world.MyHit = 0;
        world.MyX = 150;
        world.MyY = 300;
        Bullet(0, 165, 315, 8, 8);
        uint64_t before = RndCount();
        CheckHits();
        EXPECT_EQ(world.MyHit, c.hit) << "shield " << c.shield;
        EXPECT_EQ(RndCount() - before, c.draws) << "shield " << c.shield;
    }
    // The ship's own burst: 31 late explosions around it, then the big one over it.
    const Bomb& big = world.Bombs[(world.BombNext + 31) % 32];
    EXPECT_EQ(big.X, 150 - 56);
    EXPECT_EQ(big.Y, 300 - 56);
    EXPECT_EQ(big.Frame, 128);
    for (int i = 0; i < 31; ++i) {
        const Bomb& b = world.Bombs[(world.BombNext + i) % 32];
        EXPECT_GE(b.X, 100);
        EXPECT_LE(b.X, 200);
        EXPECT_GE(b.Y, 250);
        EXPECT_LE(b.Y, 350);
        EXPECT_LE(b.Frame, -8);
        EXPECT_GE(b.Frame, -15);
    }
    // A laser hit that left the shield below zero destroys the ship once its flash reads 16.
    world.Shield = -3;
    world.MyHit = 16;
    CheckHits();
    EXPECT_EQ(world.MyHit, -1);
    world.Shield = -3;
    world.MyHit = 15;
    CheckHits();
    EXPECT_EQ(world.MyHit, 15);
}

} // namespace
} // namespace kv
