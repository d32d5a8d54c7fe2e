// SPDX-License-Identifier: GPL-3.0-or-later
// Where the stages of a game come from, and which high scores that game may
// raise: the game's own stages keep the three high scores of kavrin.ini; an
// author's stages keep three of their own; a quick-played script keeps none.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

enum class StageSource : uint8_t { Game, UserStages, QuickPlay };

// Quick play: every Start plays this one script as a one-stage game
// (digest play that returns to the title at its end). "" (the default): off.
void SetQuickPlayScript(const std::string& path);
const std::string& QuickPlayScript();
bool QuickPlaying();
// The stage whose look (stars, scroll speed, tune) a quick-played script
// takes: N from a "; stage N" comment (N 1 to 6) on its first line, else 1.
int16_t QuickPlayLook(const std::string& path);

// Decided afresh at each start: quick play, else user stages when the user
// stage folder holds any stage script, else the game's own.
StageSource CurrentStageSource();
// What the version box says about the stages, "" for the game's own.
std::string StageSourceNote();

struct HighScoreSet {
    int32_t Easy = 0, Normal = 0, Hard = 0;
    bool operator==(const HighScoreSet&) const = default;
};
// The live high scores are the three of settings (shown, raised by AddScore,
// cleared by the settings dialog); they belong to one source at a time.
StageSource LiveHighScores();
// Makes source's set the live one, putting the live set back into its own.
void UseHighScoresOf(StageSource source);
// A source's set, read from the live three when it is the live one.
HighScoreSet HighScoresOf(StageSource source);
void SetHighScoresOf(StageSource source, const HighScoreSet& set);
// True once the user stages' set has been live in this run (it is then saved).
bool UserStageScoresUsed();
// Back to the start of a run: the game's set live, the others 0.
void ResetHighScoreSets();

} // namespace kv
