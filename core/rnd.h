// The one random generator of the game. Every random number is drawn here,
// one draw per named local, in the order the behaviour lists them; a seed
// and an input script therefore replay a whole game.
#pragma once
#include <cstdint>

namespace kv {

// Uniform in [0, 1), with 24 bits of resolution (exact in float and double).
double Rnd();
// Seed the generator (the game seeds it from the clock at start-up).
void SeedRnd(uint64_t seed);
// How many numbers have been drawn since the last seeding (for traces and tests).
uint64_t RndCount();
// The seed of the last seeding, and the generator's whole state (for replays).
uint64_t RndSeed();
struct RndStateWords { uint64_t state, inc; };
RndStateWords RndState();
// Moves the generator on by n draws at once (as n calls of Rnd would).
void SkipRnd(uint64_t n);

} // namespace kv
