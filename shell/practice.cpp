// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/practice.h"

#include "base/menu.h"
#include "base/program_state.h"
#include "base/world.h"
#include "shell/replay_session.h"
#include "shell/shell.h"

namespace kv {
namespace {
// Starts a practice game by clamping the choice, checking the matching menu items, storing the
// practice state and then issuing the ordinary Start command, so recording and playing go the same
// way as for a normal game.
int16_t Within(int16_t v, int16_t lo, int16_t hi) { return v < lo ? lo : v > hi ? hi : v; }
} // namespace

PracticeChoice PracticeChoiceNow() {
    PracticeChoice c;
    c.difficulty = CheckedDifficulty();
    c.manualShot = Checked(Mnu::Manual);
    return c;
}

PracticeChoice Held(const PracticeChoice& c) {
    PracticeChoice h = c;
    h.stage = Within(c.stage, 1, 6);
    h.lap = Within(c.lap, 1, kPracticeLaps);
    h.difficulty = Within(c.difficulty, 0, 2);
    h.shield = Within(c.shield, 1, 100);
    return h;
}

bool StartPractice(const PracticeChoice& choice) {
    // MenuCommand tests this too, but only after the menu checks and practice state below would
    // have changed.
    if (!Enabled(Mnu::Start)) return false;
    const PracticeChoice c = Held(choice);
    ChooseDifficulty(c.difficulty == 0 ? Mnu::Easy : c.difficulty == 2 ? Mnu::Hard : Mnu::Normal);
    ChooseShotMode(!c.manualShot);
    // Set before Start, because a ReplayRecorder copies the practice state and the menu checks
    // into its header while handling that command.
    programState.practice = {true, c.stage, c.lap, c.shield};
    MenuCommand(Mnu::Start);
    // Refused, or the stage's script missing: no practice game runs.
    if (world.GameMode != StageIntro) programState.practice.active = false;
    return Practicing();
}

std::string ReplayFolderForGame(const std::string& replayFolder) {
    return Practicing() ? replayFolder + "/practice" : replayFolder;
}

} // namespace kv
