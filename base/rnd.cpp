// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/rnd.h"

#include "base/program_state.h"

namespace kv {

// Steps a 64-bit linear state and scrambles the old state into 32 bits. Next and Skip keep the
// count of draws in line with the state, and the free functions pass everything to programState's
// generator.
uint32_t RandomGenerator::Next32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double RandomGenerator::Next() {
    ++drawn_;
    // At most 16777215 / 16777216, so 1 is never reached.
    return static_cast<double>(Next32() >> 8) / 16777216.0;
}

void RandomGenerator::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    Next32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next32();
    drawn_ = 0;
    seeded_ = seed;
}

void RandomGenerator::Skip(uint64_t n) {
    // The generator's step is x -> a x + inc; n steps at once by squaring.
    uint64_t mult = 6364136223846793005ULL, plus = inc_, accMult = 1, accPlus = 0;
    drawn_ += n;
    while (n > 0) {
        if (n & 1u) {
            accMult *= mult;
            accPlus = accPlus * mult + plus;
        }
        // Needs mult before its squaring: two steps make a(ax + c) + c, which adds (a + 1)c.
        plus = (mult + 1) * plus;
        mult *= mult;
        n >>= 1u;
    }
    state_ = accMult * state_ + accPlus;
}

double Rnd() { return programState.rnd.Next(); }
void SeedRnd(uint64_t seed) { programState.rnd.Seed(seed); }
uint64_t RndCount() { return programState.rnd.Drawn(); }
uint64_t RndSeed() { return programState.rnd.Seeded(); }
RndStateWords RndState() { return programState.rnd.Words(); }
void SkipRnd(uint64_t n) { programState.rnd.Skip(n); }

} // namespace kv
