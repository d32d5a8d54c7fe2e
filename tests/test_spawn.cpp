// SPDX-License-Identifier: GPL-3.0-or-later
// SpawnEnemy: the slot it takes, the catalogue's sizes, lives and start
// words with their random draws, bosses, the count, and the trace event.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/menu.h"
#include "base/rnd.h"
#include "base/trace.h"
#include "base/world.h"
#include "play/enemy/bullets.h"
#include "play/enemy/kinds/kind_common.h"
#include "play/enemy/kinds/kinds.h"
#include "play/enemy/spawn.h"
#include "support/fixture.h"

namespace kv {
namespace {

// The enumerator order shows up in failure messages: the catalogue test prints the value cast to
// int, so 0 is Easy, 1 is Normal and 2 is Hard.
enum class Difficulty { Easy, Normal, Hard };

// Writes all three menu checks on every call, so exactly one is set afterwards whatever was chosen
// before. Tests can therefore switch difficulty midway without clearing the old choice.
void SetDifficulty(Difficulty d) {
    SetChecked(Mnu::Easy, d == Difficulty::Easy);
    SetChecked(Mnu::Normal, d == Difficulty::Normal);
    SetChecked(Mnu::Hard, d == Difficulty::Hard);
}

class Spawn : public test::GameTest {
protected:
    // The base fixture is set up first, then the world is reset on top of it. SpawnCount is zeroed
    // by hand, so the counting tests start from a known value. Normal is the default here, which
    // is why tests that pick no difficulty expect the plain lives, such as 8 for kind 3.
    void SetUp() override {
        GameTest::SetUp();
        ResetWorld();
        world.SpawnCount = 0;
        SetDifficulty(Difficulty::Normal);
    }
    // Life 1 is what makes the slot count as taken. Kind 200 is not requested by any test, so a
    // slot that was wrongly overwritten can be told from a filled one.
    static void Fill(int slot) {
        world.Enemies[slot] = Enemy{};
        world.Enemies[slot].Kind = 200;
        world.Enemies[slot].Life = 1;
    }
};

// ---------------------------------------------------------------- slots

TEST_F(Spawn, TakesTheLowestFreeSlot) {
    // Kind 0 has life 1 on every difficulty, so a Life of 1 in slots 0 to 4 shows that the five
    // spawns went into five separate slots.
    for (int i = 0; i < 5; ++i) SpawnEnemy(0, 10, 10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(world.Enemies[i].Life, 1);
    // A slot is free when its Life is 0; the other fields may keep their old values. This opens a
    // hole at slot 2 below the taken slots 3 and 4.
    world.Enemies[2].Life = 0;
    SpawnEnemy(1, 20, 30);
    EXPECT_EQ(world.Enemies[2].Kind, 1);
    EXPECT_EQ(world.Enemies[2].X, 20);
    // Slot 5 must still be free here, which proves that the hole was filled instead of the table
    // being extended. Only the next request, with no hole left, reaches slot 5.
    EXPECT_EQ(world.Enemies[5].Life, 0);
    SpawnEnemy(1, 20, 30);
    EXPECT_EQ(world.Enemies[5].Kind, 1);
}

// Turns each spawn event into one string, for example "0:8@40,-32 life 4" for slot 0, kind 8, so
// that a whole run can be compared with a list in order. The other events are overridden with
// empty bodies because these tests look only at spawns.
class TraceLog : public Tracer {
public:
    std::vector<std::string> spawns;
    void Spawn(int slot, int kind, int x, int y, int life) override {
        spawns.push_back(std::to_string(slot) + ":" + std::to_string(kind) + "@" + std::to_string(x) + "," +
                         std::to_string(y) + " life " + std::to_string(life));
    }
    void Kill(int, int, int32_t, int) override {}
    void Score(int32_t) override {}
    void Hit(int) override {}
    void ScriptLine(std::string_view) override {}
};

// With all 32 slots taken, neither an ordinary kind nor a boss may leave any mark: no count, no
// boss slot, no random draw and no trace event.
TEST_F(Spawn, FullTableDropsTheRequestSilently) {
    for (int i = 0; i < 32; ++i) Fill(i);
    TraceLog log;
    tracer = &log;
    Enemy before = world.Enemies[31];
    // The draw count is taken before the requests because a dropped spawn must not use up random
    // numbers. If it did, every later draw in the sequence would shift.
    uint64_t draws = RndCount();
    SpawnEnemy(3, 10, 10);
    SpawnEnemy(128, 0, 0);
    EXPECT_EQ(world.SpawnCount, 0);
    EXPECT_EQ(world.BossSlot, -1);
    EXPECT_EQ(RndCount(), draws);
    EXPECT_EQ(world.Enemies[31].Kind, before.Kind);
    EXPECT_TRUE(log.spawns.empty());
}

// The event must carry the final values, not the requested ones: on Hard, kind 129 asked for at
// (5, 5) is reported at (86, -232) with life 1050. Kind 40 is reported with life 0 and so leaves
// slot 2 free, which is why kind 14 is reported in slot 2 as well. Kind 14 is traced even though
// it is not counted.
TEST_F(Spawn, TraceGivesWhereAndWithWhatLifeItCame) {
    TraceLog log;
    tracer = &log;
    SetDifficulty(Difficulty::Hard);
    SpawnEnemy(8, 40, -32);
    SpawnEnemy(129, 5, 5);
    SpawnEnemy(40, 7, 8);
    SpawnEnemy(14, 1, 2);
    EXPECT_EQ(log.spawns, (std::vector<std::string>{"0:8@40,-32 life 4", "1:129@86,-232 life 1050",
                                                    "2:40@7,8 life 0", "2:14@1,2 life 1"}));
}

// ---------------------------------------------------------------- catalogue rows

struct Row {
    // Easy and Normal share life, and Hard uses hard. In the table below hard is life times 3/2
    // rounded down, so 3 becomes 4 and 1 stays 1.
    int16_t kind, w, h, life, hard;
    int16_t x, y;   // where it starts when requested at (50, 60)
};

// Kinds below 128 keep the requested position, while 128 to 133 start at a place of their own. The
// last rows probe the edges: 30 and 127 lie in the gap between the two ranges, 134 is just past
// the bosses, and -1 and 32767 check that extreme kinds are handled like any other unknown one.
constexpr Row kCatalogue[] = {
    {0, 32, 32, 1, 1, 50, 60},       {1, 32, 32, 2, 3, 50, 60},      {2, 32, 48, 2, 3, 50, 60},
    {3, 56, 70, 8, 12, 50, 60},      {4, 128, 73, 24, 36, 50, 60},   {5, 48, 92, 10, 15, 50, 60},
    {6, 32, 32, 1, 1, 50, 60},       {7, 128, 142, 48, 72, 50, 60},  {8, 32, 32, 3, 4, 50, 60},
    {9, 40, 47, 2, 3, 50, 60},       {10, 144, 136, 64, 96, 50, 60}, {11, 24, 50, 1, 1, 50, 60},
    {12, 144, 143, 128, 192, 50, 60}, {13, 32, 32, 12, 18, 50, 60},  {14, 0, 1, 1, 1, 50, 60},
    {15, 32, 32, 16, 24, 50, 60},    {16, 32, 56, 32, 48, 50, 60},   {17, 52, 183, 128, 192, 50, 60},
    {18, 64, 64, 12, 18, 50, 60},    {19, 0, 1, 96, 144, 50, 60},    {20, 56, 66, 12, 18, 50, 60},
    {21, 0, 32, 2, 3, 50, 60},       {22, 40, 39, 6, 9, 50, 60},     {23, 72, 77, 200, 300, 50, 60},
    {24, 0, 93, 24, 36, 50, 60},     {25, 40, 62, 100, 150, 50, 60}, {26, 96, 55, 16, 24, 50, 60},
    {27, 0, 1, 1, 1, 50, 60},        {28, 32, 44, 160, 240, 50, 60}, {29, 172, 100, 480, 720, 50, 60},
    {128, 11, 10, 480, 720, 161, 100},   {129, 160, 200, 700, 1050, 86, -232},
    {130, 200, 140, 700, 1050, 66, -220}, {131, 0, 130, 800, 1200, 38, 30},
    {132, 256, 150, 900, 1350, 38, -250}, {133, 160, 160, 1200, 1800, 86, 24},
    // outside the catalogue: no size, no life, but where it was asked
    {30, 0, 0, 0, 0, 50, 60},        {127, 0, 0, 0, 0, 50, 60},      {134, 0, 0, 0, 0, 50, 60},
    {-1, 0, 0, 0, 0, 50, 60},        {32767, 0, 0, 0, 0, 50, 60},
};

// Runs every row on all three difficulties, with a fresh world each time so that no row depends on
// the one before it.
TEST_F(Spawn, CatalogueSizesLivesAndStartPositions) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        SetDifficulty(d);
        for (const Row& r : kCatalogue) {
            SCOPED_TRACE("kind " + std::to_string(r.kind) + " difficulty " + std::to_string(static_cast<int>(d)));
            ResetWorld();
            world.SpawnCount = 0;
            world.Enemies[0].Life = 1;   // so the new one goes to slot 1
            SpawnEnemy(r.kind, 50, 60);
            const Enemy& e = world.Enemies[1];
            EXPECT_EQ(e.Kind, r.kind);
            EXPECT_EQ(e.W, r.w);
            EXPECT_EQ(e.H, r.h);
            EXPECT_EQ(e.Life, d == Difficulty::Hard ? r.hard : r.life);
            EXPECT_EQ(e.X, r.x);
            EXPECT_EQ(e.Y, r.y);
            // Kind 14 is the one exception to counting. Kinds outside the catalogue do count,
            // although they get no life.
            EXPECT_EQ(world.SpawnCount, r.kind == 14 ? 0 : 1);
            bool boss = r.kind >= 128 && r.kind <= 133;
            // BossSlot is -1 while no boss has been spawned. Using slot 1 for the new enemy means
            // the check cannot pass on a boss slot that is merely 0.
            EXPECT_EQ(world.BossSlot, boss ? 1 : -1);
            if (boss) {
                EXPECT_EQ(world.BossLife, e.Life);
            }
        }
    }
}

// ---------------------------------------------------------------- start words

constexpr int16_t kUntouched = 12345;
// Two distinct values that no other start word uses, so a word copied from slot 0's position is
// recognisable in kinds 13, 15, 16, 17 and 25.
constexpr int16_t kX0 = 77, kY0 = -5;   // slot 0, in use

// Maps a draw in [0, 1) to a whole number from 0 to n - 1; for example R(0.5, 9) is floor(4.5) =
// 4.
int16_t R(double r, int n) { return static_cast<int16_t>(std::floor(r * n)); }
// Maps a draw to a sign: below 0.5 gives -1 and the rest gives 1. For example 0.25 gives 0 * 2 - 1
// = -1, and 0.75 gives 1 * 2 - 1 = 1.
int16_t S(double r) { return static_cast<int16_t>(std::floor(r * 2) * 2 - 1); }

// One expectation for a kind's start words. The requested x is part of the case because kinds 4
// and 23 depend on it; the requested y is 60 throughout.
struct WordsCase {
    int16_t kind, x;
    // The exact number of draws the spawn may take. A surplus draw would leave the words right but
    // disturb whatever is drawn next, so it is checked separately.
    int draws;
    // Expected words from the draws r (in order), the requested x and the
    // aim at the player; a word left at kUntouched must not be written.
    void (*expect)(const double* r, int16_t x, int16_t aim, int16_t* w);
};

// The index into r is the draw order, which need not match the word index: kind 21 puts its first
// draw into word 3 and leaves words 1 and 2 unwritten. Kind 23 appears three times to pin its
// boundary: x of 0 or below gives 108, while x of 1 gives -52. Kind 40 expects no draws and no
// writes.
const WordsCase kWords[] = {
    {0, 50, 2, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = S(r[0]); w[1] = R(r[1], 8); w[2] = 0; }},
    {1, 50, 2, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 9) - 4; w[1] = 4; w[2] = R(r[1], 10) + 18; }},
    {2, 50, 3, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 8); w[1] = R(r[1], 10) + 5; w[2] = S(r[2]); }},
    {3, 50, 4, [](const double* r, int16_t, int16_t, int16_t* w) {
         // Word 2 ranges from -2 to 2, so it can be zero, unlike the sign in word 3.
         w[0] = R(r[0], 8); w[1] = R(r[1], 10) + 5; w[2] = R(r[2], 5) - 2; w[3] = S(r[3]); }},
    {4, 50, 2, [](const double* r, int16_t x, int16_t, int16_t* w) { w[0] = x + 6 * S(r[0]); w[1] = 0; w[2] = R(r[1], 64); }},
    {5, 50, 3, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 8); w[1] = R(r[1], 10) + 20; w[2] = S(r[2]); }},
    {6, 50, 0, [](const double*, int16_t, int16_t aim, int16_t* w) { w[0] = aim; w[1] = 0; }},
    {7, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 8) - 8; }},
    {8, 50, 5, [](const double* r, int16_t, int16_t, int16_t* w) {
         // The ranges are -11 to -6, -8 to 8, -9 to -6, a sign, and 0 to 7. Five draws is the most
         // any case takes.
         w[0] = -R(r[0], 6) - 6; w[1] = R(r[1], 17) - 8; w[2] = -R(r[2], 4) - 6; w[3] = S(r[3]); w[4] = R(r[4], 8); }},
    {9, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 4) + 4; }},
    {10, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 9; w[1] = 0; }},
    {11, 50, 3, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 8); w[1] = R(r[1], 3) + 5; w[2] = S(r[2]); }},
    // Kind 12's sideways speed is left open by the catalogue: 2 or 3, either way.
    {12, 50, 2, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = (R(r[0], 2) + 2) * S(r[1]); w[1] = 400; }},
    {13, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = kX0; w[2] = kY0; }},
    {14, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = 0; }},
    {15, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 16); w[1] = kX0; w[2] = kY0; }},
    {16, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 16); w[1] = kX0; w[2] = kY0; }},
    {17, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 20) + 20; w[1] = kX0; w[2] = kY0; w[3] = 0; }},
    {18, 50, 3, [](const double* r, int16_t, int16_t, int16_t* w) {
         // Words 2 and 3 are constants and take no draw, so word 4 comes from the third draw and
         // lies between 15 and 24.
         w[0] = R(r[0], 8); w[1] = S(r[1]); w[2] = 0; w[3] = 0; w[4] = R(r[2], 10) + 15; }},
    {19, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 9; w[1] = 0; }},
    {20, 50, 3, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 8); w[1] = S(r[1]); w[2] = R(r[2], 10) + 5; }},
    {21, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 8; w[3] = R(r[0], 5) + 10; }},
    {22, 50, 2, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 8) + 20; w[1] = S(r[1]); w[2] = 0; }},
    {23, 0, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 108; w[1] = R(r[0], 20) + 30; }},
    {23, -40, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 108; w[1] = R(r[0], 20) + 30; }},
    {23, 1, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = -52; w[1] = R(r[0], 20) + 30; }},
    {24, 50, 2, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 5; w[1] = R(r[0], 10); w[2] = R(r[1], 360); }},
    {25, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 30; w[1] = kX0; w[2] = kY0; }},
    {26, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = R(r[0], 5) + 3; }},
    {27, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = 70; w[2] = 40; }},
    {28, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = 0; }},
    {29, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = R(r[0], 2) * 4 - 2; w[1] = 0; }},
    {128, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = S(r[0]); w[2] = 0; }},
    {129, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 50; w[1] = 0; w[2] = S(r[0]); w[3] = 215; }},
    {130, 50, 1, [](const double* r, int16_t, int16_t, int16_t* w) { w[0] = 1; w[1] = R(r[0], 2) * 4 - 2; }},
    {131, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = 102; w[2] = 0; w[3] = 0; }},
    {132, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = 0; }},
    {133, 50, 0, [](const double*, int16_t, int16_t, int16_t* w) { w[0] = 0; w[1] = 0; w[2] = 0; w[3] = 0; }},
    {40, 50, 0, [](const double*, int16_t, int16_t, int16_t*) {}},
};

// Replays the same seed twice: first to collect the raw draws and work out the expected words,
// then for the real spawn. Because the sequence is identical, swapping two draws inside a kind
// makes some word differ.
TEST_F(Spawn, StartWordsAreTheListedOnesDrawnInOrder) {
    world.MyX = 200;
    world.MyY = 400;
    for (uint64_t seed : {1u, 2u, 3u, 1234u}) {
        for (const WordsCase& c : kWords) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " x " + std::to_string(c.x) + " seed " + std::to_string(seed));
            ResetWorld();
            Enemy& slot0 = world.Enemies[0];
            slot0.Life = 1;
            slot0.X = kX0;
            slot0.Y = kY0;
            Enemy& e = world.Enemies[1];
            // Filling the words with a marker beforehand exposes any write to a word that the case
            // does not list.
            for (int16_t& w : e.Work) w = kUntouched;

            SeedRnd(seed);
            // Eight draws are taken up front, more than any case needs, so the expectation
            // functions can index r freely.
            double r[8];
            for (double& d : r) d = Rnd();
            int16_t want[8];
            for (int16_t& w : want) w = kUntouched;
            // The aim is computed after ResetWorld and from the same x and y as the spawn below,
            // so both work from the same player position.
            c.expect(r, c.x, AngleToPlayer(c.x, 60), want);

            // Reseeding rewinds the sequence to the first draw. It must also restart the draw
            // count, since the check below expects only the spawn's own draws and not the eight
            // taken above.
            SeedRnd(seed);
            SpawnEnemy(c.kind, c.x, 60);
            EXPECT_EQ(RndCount(), static_cast<uint64_t>(c.draws));
            for (int i = 0; i < 8; ++i) EXPECT_EQ(e.Work[i], want[i]) << "Work(" << i << ")";
        }
    }
}

TEST_F(Spawn, SignedDrawsTakeBothSigns) {
    // S and the +-2 words must come out both ways over a few spawns.
    bool neg = false, pos = false, neg29 = false, pos29 = false;
    // With 64 tries, a fair sign would fail to show one of its two values with a chance of about 1
    // in 2^64. The reset before each spawn keeps the new enemy in slot 0, where the words are
    // read.
    for (int i = 0; i < 64; ++i) {
        ResetWorld();
        SpawnEnemy(0, 0, 0);
        neg |= world.Enemies[0].Work[kind00::Step] == -1;
        pos |= world.Enemies[0].Work[kind00::Step] == 1;
        ResetWorld();
        SpawnEnemy(29, 0, 0);
        neg29 |= world.Enemies[0].Work[kind29::SideSpeed] == -2;
        pos29 |= world.Enemies[0].Work[kind29::SideSpeed] == 2;
    }
    EXPECT_TRUE(neg && pos && neg29 && pos29);
}

// Kind 13 copies slot 0's position into its work words, and here slot 0 is also the slot it takes.
// The old position must be read before the new one is stored; otherwise the words would hold 10
// and 300 instead of 140 and -20.
TEST_F(Spawn, SlotZeroIsReadBeforeTheNewEnemyIsWrittenIntoIt) {
    Enemy& s0 = world.Enemies[0];
    s0.Life = 0;
    s0.X = 140;
    s0.Y = -20;
    SpawnEnemy(13, 10, 300);
    EXPECT_EQ(s0.Life, 12);
    EXPECT_EQ(s0.Work[CarrierX], 140);
    EXPECT_EQ(s0.Work[CarrierY], -20);
    EXPECT_EQ(s0.X, 10);
    EXPECT_EQ(s0.Y, 300);
}

// ---------------------------------------------------------------- bosses and counting

TEST_F(Spawn, BossOnAnEmptyTable) {
    // On an empty table the boss lands in slot 0, so 0 has to be accepted as a real boss slot,
    // distinct from the -1 that means none.
    for (Difficulty d : {Difficulty::Normal, Difficulty::Hard}) {
        SetDifficulty(d);
        ResetWorld();
        SpawnEnemy(128, 0, 0);
        EXPECT_EQ(world.BossSlot, 0);
        EXPECT_EQ(world.Enemies[0].X, 161);
        EXPECT_EQ(world.Enemies[0].Y, 100);
        EXPECT_EQ(world.BossLife, d == Difficulty::Hard ? 720 : 480);
    }
}

// BossSlot is not cleared when the boss's life reaches 0, and any spawn into that slot sets
// BossLife anew. Code that reads the meter must therefore not assume that the slot still holds a
// boss.
TEST_F(Spawn, LaterSpawnIntoTheFallenBossSlotRescalesTheMeter) {
    SpawnEnemy(0, 0, 0);
    SpawnEnemy(130, 0, 0);              // slot 1
    EXPECT_EQ(world.BossSlot, 1);
    EXPECT_EQ(world.BossLife, 700);
    SpawnEnemy(3, 0, 0);                // slot 2: not the boss's
    EXPECT_EQ(world.BossLife, 700);
    world.Enemies[1].Life = 0;          // the boss falls
    SpawnEnemy(3, 0, 0);                // into its slot
    EXPECT_EQ(world.BossSlot, 1);       // still pointing there
    // Kind 3 has life 8 on Normal, so the meter's full value drops from 700 to 8.
    EXPECT_EQ(world.BossLife, 8);
    SpawnEnemy(131, 0, 0);              // a second boss takes the next free slot
    // Slots 0, 1 and 2 are all in use by now, so the second boss goes to slot 3 and takes over
    // both the slot and the meter.
    EXPECT_EQ(world.BossSlot, 3);
    EXPECT_EQ(world.BossLife, 800);
}

// An unknown kind still writes its kind and position, clears the size and adds to the count, but
// leaves the work words alone. With Life 0 the slot stays free, so the next spawn takes it again.
TEST_F(Spawn, KindOutsideTheCatalogueIsCountedAndLeftFree) {
    Enemy& e = world.Enemies[0];
    // Stale non-zero sizes are planted so that the zeros expected below must come from the spawn
    // itself.
    e.W = 9;
    e.H = 9;
    for (int16_t& w : e.Work) w = kUntouched;
    SpawnEnemy(40, 33, 44);
    EXPECT_EQ(e.Life, 0);
    EXPECT_EQ(e.Kind, 40);
    EXPECT_EQ(e.X, 33);
    EXPECT_EQ(e.Y, 44);
    EXPECT_EQ(e.W, 0);
    EXPECT_EQ(e.H, 0);
    for (int16_t w : e.Work) EXPECT_EQ(w, kUntouched);
    EXPECT_EQ(world.SpawnCount, 1);
    SpawnEnemy(14, 0, 0);               // kind 14 is never counted
    EXPECT_EQ(world.SpawnCount, 1);
    EXPECT_EQ(world.Enemies[0].Kind, 14);   // the free slot 0 again
}

} // namespace
} // namespace kv
