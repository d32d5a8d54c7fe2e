/*
 * Declares player-side steps; AddMytama takes dx, dy before x, y.
 */
#pragma once
#include <cstdint>
namespace kv {
void UpdatePlayer();
void UpdateMytamas();
void ManualVolley();
void AutoVolley();
void AddMytama(int16_t dx, int16_t dy, int16_t x, int16_t y);
} // namespace kv
