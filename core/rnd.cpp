#include "core/rnd.h"

#include "core/program_state.h"

namespace kv {
namespace {
// PCG32 (O'Neill): small, fast and well distributed. Its words are kept in
// the program state.
uint64_t& state = programState.rnd.state;
uint64_t& inc = programState.rnd.inc;
uint64_t& drawn = programState.rnd.drawn;
uint64_t& seeded = programState.rnd.seeded;

uint32_t Next32() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}
} // namespace

double Rnd() {
    ++drawn;
    return static_cast<double>(Next32() >> 8) / 16777216.0;
}

void SeedRnd(uint64_t seed) {
    state = 0;
    inc = (seed << 1u) | 1u;
    Next32();
    state += 0x853c49e6748fea9bULL ^ seed;
    Next32();
    drawn = 0;
    seeded = seed;
}

uint64_t RndCount() { return drawn; }
uint64_t RndSeed() { return seeded; }
RndStateWords RndState() { return {state, inc}; }

void SkipRnd(uint64_t n) {
    // The generator's step is x -> a x + inc; n steps at once by squaring.
    uint64_t mult = 6364136223846793005ULL, plus = inc, accMult = 1, accPlus = 0;
    drawn += n;
    while (n > 0) {
        if (n & 1u) {
            accMult *= mult;
            accPlus = accPlus * mult + plus;
        }
        plus = (mult + 1) * plus;
        mult *= mult;
        n >>= 1u;
    }
    state = accMult * state + accPlus;
}

} // namespace kv
