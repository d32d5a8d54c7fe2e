// Placeholder until this part is built.
#include "core/score.h"
#include "core/world.h"
namespace kv {
ScoreLine scoreLine;
void AddScore(int32_t, int16_t) {}
void ComputeStageResults() {}
void DrawShieldMeter() {}
void PrintHighScores(int16_t) {}
int32_t& CurrentHiScore() { return settings.HiScoreNormal; }
} // namespace kv
