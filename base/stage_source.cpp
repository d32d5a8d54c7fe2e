// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/arith.h"
#include "base/stage_source.h"

#include "base/game_texts.h"

#include "base/files.h"
#include "base/program_state.h"
#include "base/seam/host.h"
#include "base/world.h"

namespace kv {
namespace {

ProgramState::Stages& Stages() { return programState.stages; }

// The slot of the live source is out of date while that source is live, since its scores are then
// in settings. Ask HighScoresOf() unless that is taken care of.
HighScoreSet& Kept(StageSource s) { return Stages().kept[static_cast<int>(s)]; }

HighScoreSet LiveSet() { return {settings.HiScoreEasy, settings.HiScoreNormal, settings.HiScoreHard}; }

void SetLive(const HighScoreSet& h) {
    settings.HiScoreEasy = h.Easy;
    settings.HiScoreNormal = h.Normal;
    settings.HiScoreHard = h.Hard;
}

} // namespace

void SetQuickPlayScript(const std::string& path) { Stages().quickPlayScript = path; }
const std::string& QuickPlayScript() { return Stages().quickPlayScript; }
bool QuickPlaying() { return !QuickPlayScript().empty(); }

int16_t QuickPlayLook(const std::string& path) {
    // The first line, as much of it as the comment can take.
    char line[64] = {};
    std::string text;
    TheHost().ReadFile(path, text, sizeof line - 1);
    // Without a newline find gives npos and copy takes all of text. The zero-filled buffer is one
    // byte larger than the amount asked for, which leaves a terminator for the scan below.
    text.copy(line, text.find('\n'));
    const char* p = line;
    auto blanks = [&] { while (*p == ' ' || *p == '\t') ++p; };
    blanks();
    if (*p++ != ';') return 1;
    blanks();
    if (std::char_traits<char>::compare(p, "stage", 5) != 0) return 1;
    p += 5;
    blanks();
    // The second character is looked at so that a longer number is not cut to its first digit: ";
    // stage 3" gives 3, while "; stage 12" gives 1, the default, as does "; stage 7".
    if (p[0] < '1' || p[0] > '6' || (p[1] >= '0' && p[1] <= '9')) return 1;
    return Wrap16(p[0] - '0');
}

StageSource CurrentStageSource() {
    if (QuickPlaying()) return StageSource::QuickPlay;
    return UserStageScriptsFound() ? StageSource::UserStages : StageSource::Game;
}

std::string StageSourceNote() {
    switch (CurrentStageSource()) {
    case StageSource::QuickPlay: return FillText(Text::QuickPlayNote, QuickPlayScript());
    case StageSource::UserStages: return FillText(Text::UserStagesNote, UserStageFolder());
    case StageSource::Game: break;
    }
    return {};
}

StageSource LiveHighScores() { return Stages().live; }

void UseHighScoresOf(StageSource source) {
    StageSource& live = Stages().live;
    if (source == live) return;
    // The order matters: the settings scores go back to the old source's slot while live still
    // names it, and only then are they overwritten with the new source's set.
    Kept(live) = LiveSet();
    live = source;
    SetLive(Kept(source));
    // Stays set when another source becomes live again; only ResetHighScoreSets() clears it.
    if (source == StageSource::UserStages) Stages().userScoresUsed = true;
}

HighScoreSet HighScoresOf(StageSource source) { return source == LiveHighScores() ? LiveSet() : Kept(source); }

void SetHighScoresOf(StageSource source, const HighScoreSet& set) {
    // Written to settings alone; the kept slot catches up when UseHighScoresOf() next switches
    // away.
    if (source == LiveHighScores()) SetLive(set);
    else Kept(source) = set;
}

bool UserStageScoresUsed() { return Stages().userScoresUsed; }

// Leaves the three scores in settings alone, so whatever they hold counts as the game's own set
// from here on.
void ResetHighScoreSets() {
    ProgramState::Stages& s = Stages();
    for (HighScoreSet& h : s.kept) h = {};
    s.live = StageSource::Game;
    s.userScoresUsed = false;
}

} // namespace kv
