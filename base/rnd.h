// SPDX-License-Identifier: GPL-3.0-or-later
// The one random generator of the game. Every random number is drawn here,
// one draw per named local, in the order the behaviour lists them; a seed
// and an input script therefore replay a whole game.
#pragma once
#include <cstdint>

namespace kv {

struct RndStateWords {
    uint64_t state, inc;
    bool operator==(const RndStateWords&) const = default;
};

// PCG32 (O'Neill): small, fast and well distributed. Plain values, so a copy
// draws the same numbers from where the original stood. The program's one
// instance is ProgramState's; the free functions below draw from it.
class RandomGenerator {
public:
    // Uniform in [0, 1), with 24 bits of resolution (exact in float and double).
    double Next();
    void Seed(uint64_t seed);
    // Moves on by n draws at once (as n calls of Next would).
    void Skip(uint64_t n);
    // Numbers drawn since the last seeding, and that seed.
    uint64_t Drawn() const { return drawn_; }
    uint64_t Seeded() const { return seeded_; }
    RndStateWords Words() const { return {state_, inc_}; }
    // Stands where a generator with these words, draws and seed stood.
    void Restore(RndStateWords words, uint64_t drawn, uint64_t seeded) {
        state_ = words.state;
        inc_ = words.inc;
        drawn_ = drawn;
        seeded_ = seeded;
    }
    bool operator==(const RandomGenerator&) const = default;

private:
    uint32_t Next32();
    uint64_t state_ = 0x853c49e6748fea9bULL;
    uint64_t inc_ = 0xda3e39cb94b95bdbULL;
    uint64_t drawn_ = 0;
    uint64_t seeded_ = 0;
};

// Uniform in [0, 1), from the program's generator.
double Rnd();
// Seed the generator (the game seeds it from the clock at start-up).
void SeedRnd(uint64_t seed);
// How many numbers have been drawn since the last seeding (for traces and tests).
uint64_t RndCount();
// The seed of the last seeding, and the generator's whole state (for replays).
uint64_t RndSeed();
RndStateWords RndState();
// Moves the generator on by n draws at once (as n calls of Rnd would).
void SkipRnd(uint64_t n);

} // namespace kv
