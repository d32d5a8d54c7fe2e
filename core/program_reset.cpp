// SPDX-License-Identifier: GPL-3.0-or-later
// The reset of every global of the game at once, for tests and the runner.
#include "core/program_state.h"
#include "core/world.h"
#include "enemy/table.h"
#include "player/score_line.h"
#include "render/surface.h"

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
