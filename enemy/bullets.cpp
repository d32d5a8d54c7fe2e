// Placeholder until this part is built.
#include "enemy/bullets.h"
namespace kv {
void FireEntama(int16_t, int16_t, int16_t, float, int16_t) {}
void FireRing(int16_t, int16_t, int16_t, float, int16_t, int16_t, int16_t) {}
void FireAimed(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
int16_t AngleToPlayer(int16_t, int16_t) { return 90; }
void UpdateEntamas() {}
} // namespace kv
