// SPDX-License-Identifier: GPL-3.0-or-later
// The score and the score line under the playfield.
#include "play/player/score_line.h"

#include <cstdio>

#include "base/game_texts.h"
#include "base/menu.h"
#include "base/program_state.h"
#include "base/trace.h"
#include "base/world.h"

namespace kv {

ScoreLine scoreLine;

const char* NineDigits(int32_t v, char (&buf)[24]) {
    int n = std::snprintf(buf, sizeof buf, "000000000%d", static_cast<int>(v));
    return buf + n - 9;
}

void AddScore(int32_t points, int16_t multiplier) {
    World& w = world;
    // 32-bit arithmetic; a sum past its range wraps rather than trapping.
    // departs: score-wraps
    int64_t sum = static_cast<int64_t>(w.Score) + static_cast<int64_t>(points) * multiplier;
    w.Score = static_cast<int32_t>(static_cast<uint32_t>(sum));
    // A practice game says so where the increment is shown when there is none.
    if (multiplier < 2 && points < 20001) scoreLine.lblPlus = Practicing() ? TextOf(Text::Practice) : "";
    else {
        char plus[32];
        std::snprintf(plus, sizeof plus, " %dx%d", static_cast<int>(points), static_cast<int>(multiplier));
        scoreLine.lblPlus = plus;
    }
    char digits[24];
    scoreLine.lblScore = NineDigits(w.Score, digits);
    // Practice is off the record.
    if (!Practicing()) {
        if (settings.HiScoreEasy < w.Score && Checked(Mnu::Easy)) settings.HiScoreEasy = w.Score;
        if (settings.HiScoreNormal < w.Score && Checked(Mnu::Normal)) settings.HiScoreNormal = w.Score;
        if (settings.HiScoreHard < w.Score && Checked(Mnu::Hard)) settings.HiScoreHard = w.Score;
    }
    if (tracer) tracer->Score(w.Score);
}

} // namespace kv
