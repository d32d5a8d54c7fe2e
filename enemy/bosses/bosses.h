// The six bosses (each returns -1 and draws itself) and the last boss's core.
#pragma once
#include <cstdint>
namespace kv {
int16_t Boss128();
int16_t Boss129();
int16_t Boss130();
int16_t Boss131();
int16_t Boss132();
int16_t Boss133();
// The core's animation word of the enemy running it (the last boss, the gate).
enum CoreWord : int { CoreClock = 0 };
void DrawBossCore(int16_t x, int16_t y);
} // namespace kv
