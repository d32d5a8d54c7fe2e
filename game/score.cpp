// SPDX-License-Identifier: GPL-3.0-or-later
// The stage bonuses and the high-score table.
#include "game/score.h"

#include <cstdio>
#include <string>

#include "base/arith.h"
#include "base/menu.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/player/score_line.h"

namespace kv {

namespace {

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

void PrintHighScores(int16_t y) {
    uint32_t kept = Ksmap.ForeColor;
    Ksmap.ForeColor = RGB(255, 0, 0);
    PrintAt(120, y, "HIGH-SCORE");
    Ksmap.ForeColor = kept;
    PrintScoreRow(Wrap16(y + 20), "Easy  :", settings.HiScoreEasy);
    PrintScoreRow(Wrap16(y + 40), "Normal:", settings.HiScoreNormal);
    PrintScoreRow(Wrap16(y + 60), "Hard  :", settings.HiScoreHard);
}

int32_t& CurrentHiScore() {
    if (Checked(Mnu::Easy)) return settings.HiScoreEasy;
    if (Checked(Mnu::Hard)) return settings.HiScoreHard;
    return settings.HiScoreNormal;
}

} // namespace kv
