// SPDX-License-Identifier: GPL-3.0-or-later
// What the enemy and boss tests share: the world in play with the ship
// placed, enemies spawned or set up by hand as the current one, and the
// bullets a frame fired read back from the pool.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/trace.h"
#include "base/world.h"
#include "play/enemy/table.h"
#include "support/fixture.h"

namespace kv::test {

// Seeds the flights are run with, to see that a path does not hang on one draw.
inline constexpr uint64_t kSeeds[] = {1, 7, 42, 1234, 99991};

// A bullet as it was fired: centre, whole-degree heading, sheet, speed in
// pixels a frame.
struct Shot {
    int x, y, angle, sheet;
    double speed;
};

// How a fired bullet's heading is read: turned into 0 to 359, or as the
// arc tangent gives it (-179 to 180).
enum class Heading { Turn360, Signed };

// One frame of a flight: where the enemy stood after it, what its behaviour
// returned, its life after the frame, what it fired.
struct Step {
    int x, y, frame, life;
    std::vector<Shot> shots;
};

// How ShotFrames counts: one entry for every frame that fired, or one for
// every bullet (a frame firing three stands three times).
enum class Count { Frames, Bullets };

int Norm(int a);   // an angle in whole degrees turned into 0 to 359
Shot ShotOf(const Entama& t, Heading h = Heading::Turn360);
std::vector<int> ShotFrames(const std::vector<Step>& run, Count c = Count::Frames);

// The bullets made between its making and Take(); Take frees them again so
// the pool never fills up.
class NewBullets {
public:
    NewBullets();
    std::vector<Shot> Take(Heading h = Heading::Turn360);

private:
    static constexpr int kPool = sizeof(World::Entamas) / sizeof(Entama);
    bool used_[kPool];
};

// Bullets made by one call of f.
template <typename F> std::vector<Shot> Fired(F f, Heading h = Heading::Turn360) {
    NewBullets watch;
    f();
    return watch.Take(h);
}

// Frames an enemy spawned alone into a fresh world runs through the table
// (bullets moving) until its slot is free, at most limit.
int FramesUntilGone(int16_t kind, int16_t x, int16_t y, int limit);

// Keeps the shields the ship reported losing.
struct HitTracer : Tracer {
    std::vector<int> hits;
    void Spawn(int, int, int, int, int) override {}
    void Kill(int, int, int32_t, int) override {}
    void Score(int32_t) override {}
    void Hit(int shield) override { hits.push_back(shield); }
    void ScriptLine(std::string_view) override {}
};

using BehaviourPick = Behaviour (*)(int kind);

class EnemyTest : public GameTest {
protected:
    // pick: how a flight finds the current enemy's behaviour from its kind.
    explicit EnemyTest(BehaviourPick pick = BehaviourOf) : pick_(pick) {}

    // A fresh world in play, the ship at (150, 397).
    void SetUp() override;

    // Spawns a kind from its catalogue entry into the lowest free slot and
    // takes it as the current enemy; returns the slot.
    int Spawn(int16_t kind, int16_t x, int16_t y, uint64_t rndSeed);

    // An enemy set up by hand as the current one: life 1, the Work words a
    // test needs, the rest 0.
    static void Place(int16_t kind, int16_t x, int16_t y, std::initializer_list<int16_t> work);

    // Runs the current enemy's behaviour n frames. Bullets are not moved, so
    // each frame's new records are exactly what it fired.
    std::vector<Step> Fly(int n);

    // Ids of the sound effects played so far.
    std::vector<int> SoundIds() const;

private:
    BehaviourPick pick_;
};

} // namespace kv::test
