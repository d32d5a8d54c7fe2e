// Placeholder until this part is built.
#include "enemy/spawn.h"
namespace kv {
void SpawnEnemy(int16_t, int16_t, int16_t) {}
} // namespace kv
