// Placeholder until this part is built.
#include "enemy/bosses/bosses.h"
namespace kv {
void DrawBossCore(int16_t, int16_t) {}
} // namespace kv
