#include "core/program_state.h"

#include "core/world.h"
#include "player/score_line.h"
#include "render/surface.h"

namespace kv {

void ResetProgramState() {
    world = World{};
    settings = Settings{};
    scoreLine = ScoreLine{};
    ResetProgramStateMembers();
    InitSurfaces();
}
} // namespace kv
