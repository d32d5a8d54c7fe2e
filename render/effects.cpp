// Placeholder until this part is built.
#include "render/effects.h"
namespace kv {
void UpdateStars() {}
void AddDots(int16_t, int16_t, int16_t) {}
void UpdateDots() {}
void AddBomb(int16_t, int16_t, int16_t) {}
void UpdateBombs() {}
} // namespace kv
