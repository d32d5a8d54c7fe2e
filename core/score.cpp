// The score line, the stage bonuses, the shield meter and the high-score table.
#include "core/score.h"

#include <cstdio>
#include <string>

#include "core/arith.h"
#include "core/menu.h"
#include "core/trace.h"
#include "core/world.h"
#include "render/pictures.h"
#include "render/surface.h"

namespace kv {

ScoreLine scoreLine;

namespace {

// The last nine characters of "000000000" and the number, into a buffer of
// the caller's (scores change every frame, so nothing is allocated here).
const char* NineDigits(int32_t v, char (&buf)[24]) {
    int n = std::snprintf(buf, sizeof buf, "000000000%d", static_cast<int>(v));
    return buf + n - 9;
}

void PrintScoreRow(int16_t y, const char* label, int32_t v) {
    char digits[24];
    char row[40];
    int n = std::snprintf(row, sizeof row, "%s%s", label, NineDigits(v, digits));
    PrintAt(90, y, std::string_view(row, static_cast<size_t>(n)));
}

int32_t ShotBonusFor(int32_t ratio) {
    if (ratio == 100) return 70000;
    if (ratio >= 96 && ratio <= 99) return ratio * 500;
    if (ratio >= 93 && ratio <= 95) return ratio * 400;
    if (ratio >= 90 && ratio <= 92) return ratio * 300;
    return ratio * 200;   // below 90, and above 100 too
}

} // namespace

void AddScore(int32_t points, int16_t multiplier) {
    World& w = world;
    // 32-bit arithmetic; a sum past its range wraps rather than trapping.
    // departs: score-wraps
    int64_t sum = static_cast<int64_t>(w.Score) + static_cast<int64_t>(points) * multiplier;
    w.Score = static_cast<int32_t>(static_cast<uint32_t>(sum));
    if (multiplier < 2 && points < 20001) scoreLine.lblPlus.clear();
    else {
        char plus[32];
        std::snprintf(plus, sizeof plus, " %dx%d", static_cast<int>(points), static_cast<int>(multiplier));
        scoreLine.lblPlus = plus;
    }
    char digits[24];
    scoreLine.lblScore = NineDigits(w.Score, digits);
    if (settings.HiScoreEasy < w.Score && Checked(Mnu::Easy)) settings.HiScoreEasy = w.Score;
    if (settings.HiScoreNormal < w.Score && Checked(Mnu::Normal)) settings.HiScoreNormal = w.Score;
    if (settings.HiScoreHard < w.Score && Checked(Mnu::Hard)) settings.HiScoreHard = w.Score;
    if (tracer) tracer->Score(w.Score);
}

void ComputeStageResults() {
    World& w = world;
    FrameStaticsBlock& f = w.FrameStatics;
    // The boss counts as a spawn, so SpawnCount is at least 1 after a boss kill;
    // a stage ended any other way with nothing spawned scores a ratio of 0.
    // departs: hit-ratio-no-spawn
    f.HitRatio = w.SpawnCount > 0 ? static_cast<int32_t>(w.KillCount) * 100 / w.SpawnCount : 0;
    f.ShotBonus = ShotBonusFor(f.HitRatio);
    f.ShieldBonus = w.Shield == 100 ? 30000 : static_cast<int32_t>(w.Shield) * 200;
    // A ship already dying at the stage end has a negative shield: the bonus is added as it is.
    AddScore(f.ShotBonus + f.ShieldBonus, w.StageNo);
}

void DrawShieldMeter() {
    Cls(MeterWindow);
    int16_t shield = world.Shield;
    if (shield <= 0) return;
    int32_t x = (600 - 6 * shield) / 5;
    // The bar empties from its left end.
    BitBlt(MeterWindow, x, 0, 120 - x, 12, picMeterBar, x, 0, SRCCOPY);
}

void PrintHighScores(int16_t y) {
    uint32_t kept = Ksmap.ForeColor;
    Ksmap.ForeColor = RGB(255, 0, 0);
    PrintAt(120, y, "HIGH-SCORE");
    Ksmap.ForeColor = kept;
    PrintScoreRow(static_cast<int16_t>(y + 20), "Easy  :", settings.HiScoreEasy);
    PrintScoreRow(static_cast<int16_t>(y + 40), "Normal:", settings.HiScoreNormal);
    PrintScoreRow(static_cast<int16_t>(y + 60), "Hard  :", settings.HiScoreHard);
}

int32_t& CurrentHiScore() {
    if (Checked(Mnu::Easy)) return settings.HiScoreEasy;
    if (Checked(Mnu::Hard)) return settings.HiScoreHard;
    return settings.HiScoreNormal;
}

} // namespace kv
