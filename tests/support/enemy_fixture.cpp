// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/enemy_fixture.h"

#include <cmath>

#include "base/arith.h"
#include "base/rnd.h"
#include "play/enemy/bullets.h"
#include "play/enemy/spawn.h"

namespace kv::test {

// The remainder in C++ keeps the sign of a, so 360 is added before reducing again: -90 stays -90,
// becomes 270 and ends as 270, while -360 ends as 0.
int Norm(int a) { return (a % 360 + 360) % 360; }

// kDeg is radians per degree, so dividing by it turns the arc tangent into degrees. DX 0 and DY
// 10000 read as heading 90 at speed 1.
Shot ShotOf(const Entama& t, Heading h) {
    const int a = static_cast<int>(std::lround(std::atan2(double(t.DY), double(t.DX)) / kDeg));
    // Positions are kept in ten-thousandths of a pixel and mark the top left corner; X 1500000
    // with W 8 gives a centre of 154.
    return {t.X / 10000 + t.W / 2, t.Y / 10000 + t.H / 2, h == Heading::Turn360 ? Norm(a) : a, t.Sheet,
            std::hypot(double(t.DX), double(t.DY)) / 10000};
}

std::vector<int> ShotFrames(const std::vector<Step>& run, Count c) {
    std::vector<int> f;
    for (size_t i = 0; i < run.size(); ++i) {
        if (c == Count::Frames) {
            if (!run[i].shots.empty()) f.push_back(int(i));
        } else {
            // The frame index goes in once per bullet: three shots in frame 4 add 4, 4, 4, and a
            // frame without shots adds nothing.
            f.insert(f.end(), run[i].shots.size(), int(i));
        }
    }
    return f;
}

NewBullets::NewBullets() {
    // A Frame of 0 or more marks a slot in use. These slots are remembered so that Take leaves
    // older bullets alone.
    for (int b = 0; b < kPool; ++b) used_[b] = world.Entamas[b].Frame >= 0;
}

std::vector<Shot> NewBullets::Take(Heading h) {
    std::vector<Shot> out;
    for (int b = 0; b < kPool; ++b) {
        Entama& t = world.Entamas[b];
        if (t.Frame < 0 || used_[b]) continue;
        out.push_back(ShotOf(t, h));
        t.Frame = -1;
    }
    return out;
}

// The fixed seed makes every call repeat the same draws. A result equal to limit can mean that the
// enemy was still alive when counting stopped.
int FramesUntilGone(int16_t kind, int16_t x, int16_t y, int limit) {
    ResetWorld();
    SeedRnd(21);
    SpawnEnemy(kind, x, y);
    int frames = 0;
    while (world.Enemies[0].Life > 0 && frames < limit) {
        UpdateEnemies();
        UpdateEntamas();
        ++frames;
    }
    return frames;
}

// The base set-up has to come first, because it starts the program and leaves it in Title mode;
// the ship is placed after ResetWorld so that the reset cannot undo it.
void EnemyTest::SetUp() {
    GameTest::SetUp();
    ResetWorld();
    world.GameMode = Play;
    world.MyX = 150;
    world.MyY = 397;
}

// The slot is worked out before the spawn, by the same lowest-free rule. With no slot free the
// test is marked failed, -1 comes back and CurEnemy is left as it was.
int EnemyTest::Spawn(int16_t kind, int16_t x, int16_t y, uint64_t rndSeed) {
    SeedRnd(rndSeed);
    const int slots = static_cast<int>(std::size(world.Enemies));
    int n = 0;
    while (n < slots && world.Enemies[n].Life > 0) ++n;
    if (n == slots) {
        ADD_FAILURE() << "no free slot to spawn kind " << kind;
        return -1;
    }
    SpawnEnemy(kind, x, y);
    world.CurEnemy = world.Enemies[n];
    return n;
}

void EnemyTest::Place(int16_t kind, int16_t x, int16_t y, std::initializer_list<int16_t> work) {
    Enemy e;
    e.Kind = kind;
    e.X = x;
    e.Y = y;
    e.Life = 1;
    int i = 0;
    // The words fill Work from index 0 in list order, so the list must fit into it.
    for (int16_t w : work) e.Work[i++] = w;
    world.CurEnemy = e;
}

std::vector<Step> EnemyTest::Fly(int n) {
    std::vector<Step> out;
    for (int i = 0; i < n; ++i) {
        Step s;
        // The behaviour is looked up anew each frame, so a change of Kind during the flight takes
        // effect on the next one.
        s.shots = Fired([&] { s.frame = pick_(world.CurEnemy.Kind)(world.CurEnemy); });
        s.x = world.CurEnemy.X;
        s.y = world.CurEnemy.Y;
        s.life = world.CurEnemy.Life;
        out.push_back(s);
    }
    return out;
}

std::vector<int> EnemyTest::SoundIds() const {
    std::vector<int> ids;
    for (const auto& s : plat->sounds) ids.push_back(s.id);
    return ids;
}

} // namespace kv::test
