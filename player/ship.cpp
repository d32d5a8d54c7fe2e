// Placeholder until this part is built.
#include "player/ship.h"
namespace kv {
void UpdatePlayer() {}
void UpdateMytamas() {}
void ManualVolley() {}
void AutoVolley() {}
void AddMytama(int16_t, int16_t, int16_t, int16_t) {}
} // namespace kv
