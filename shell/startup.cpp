// Placeholder start-up and shut-down until the settings file lands.
#include "audio/audio.h"
#include "core/menu.h"
#include "core/world.h"
#include "platform/platform.h"
#include "player/input.h"
#include "render/pictures.h"
#include "shell/shell.h"
#include "core/rnd.h"

namespace kv {

void StartUp(unsigned long long seed) {
    SetJoystickThresholds();
    SeedRnd(seed);
    world.SoundOn = CheckFlag(Mnu::Sound);
    InitSurfaces();
    LoadPictures();
    LoadEffects();
    Plat().MciSendString("open sequencer");
    ResetWorld();
}

void ShutDown() {
    StopMusic();
    Plat().MciSendString("close sequencer");
    Plat().HelpClose();
    Plat().Quit();
}

} // namespace kv
