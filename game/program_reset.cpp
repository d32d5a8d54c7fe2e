// SPDX-License-Identifier: GPL-3.0-or-later
// The reset of every global of the game at once, for tests and the runner.
#include "base/program_state.h"
#include "base/world.h"
#include "media/render/surface.h"
#include "play/enemy/table.h"
#include "play/player/score_line.h"

namespace kv {

void ResetProgramState() {
    world = World{};
    settings = Settings{};
    scoreLine = ScoreLine{};
    programState = ProgramState{};   // which closes the open files
    GiveEveryKindItsOwnBehaviour();
    InitSurfaces();
}

} // namespace kv
