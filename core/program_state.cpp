#include "core/files.h"
#include "core/menu.h"
#include "core/score.h"
#include "core/stage_source.h"
#include "core/world.h"
#include "render/surface.h"

namespace kv {
void ResetFrameLoopState();

void ResetProgramState() {
    world = World{};
    settings = Settings{};
    scoreLine = ScoreLine{};
    ResetMenus();
    CloseAllFiles();
    InitSurfaces();
    ResetFrameLoopState();
    SetUserStageFolder("");
    SetQuickPlayScript("");
    ResetHighScoreSets();
}
} // namespace kv
