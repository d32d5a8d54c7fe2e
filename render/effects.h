// Background stars, sparks and explosions.
#pragma once
#include <cstdint>
namespace kv {
void UpdateStars();
void AddDots(int16_t x, int16_t y, int16_t count);
void UpdateDots();
void AddBomb(int16_t x, int16_t y, int16_t frame);
void UpdateBombs();
} // namespace kv
