// Placeholder until this part is built.
#include "enemy/lasers.h"
namespace kv {
void SpawnLaser(int16_t, int16_t, float, float) {}
void UpdateLasersHoming() {}
void UpdateLasersRightAngle() {}
void UpdateLasersAimOnce() {}
} // namespace kv
