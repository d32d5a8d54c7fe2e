// Score, bonuses, the shield meter and the high-score table.
#pragma once
#include <cstdint>
#include <string>
namespace kv {

// The score line under the playfield; the desktop window shows these texts.
struct ScoreLine {
    std::string lblShotmode, lblLevel, lblPlus, lblScore;
};
extern ScoreLine scoreLine;

void AddScore(int32_t points, int16_t multiplier);
void ComputeStageResults();
void DrawShieldMeter();
void PrintHighScores(int16_t y);
// The high score of the checked difficulty.
int32_t& CurrentHiScore();
} // namespace kv
