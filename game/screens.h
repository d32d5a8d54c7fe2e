// SPDX-License-Identifier: GPL-3.0-or-later
// The screens outside play, drawn by the frame loop at its drawing points.
#pragma once
#include <cstdint>

#include "base/seam/platform.h"

namespace kv {
void DrawGameOverScreen();        // Title with ModeTimer < 0; moves TitleY
void DrawLogoZoom();              // Title with ModeTimer 1..48
void DrawTitleScreen();           // Title with ModeTimer > 48; moves TitleY
void DrawStageIntro();            // StageIntro with ModeTimer > 1
void DrawResultsScreen();         // StageResults
Answer DigestPrompt();            // the modal Yes/No box
void DrawFinalGlow(int16_t t);    // FinalBlast, t <= 119 (CurEnemy holds the boss)
void DrawFinalFlash(int16_t t);   // FinalBlast, t 120..130
void MoveDebris();                // FinalBlast, every frame
void DrawEnding(int16_t t);       // Ending
} // namespace kv
