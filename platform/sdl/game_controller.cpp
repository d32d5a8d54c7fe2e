// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/game_controller.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/host.h"

namespace kv {
namespace {

// tan 22.5 degrees, scaled by 1000: a stick counts on an axis while it leans
// less than 67.5 degrees away from it.
constexpr int64_t kTan22_5 = 414;

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

uint32_t Position(int d) { return d < 0 ? 0u : d > 0 ? 65535u : 32768u; }

} // namespace

PadDirection StickDirection(int x, int y) {
    PadDirection d;
    int64_t ax = std::abs(x), ay = std::abs(y);
    if (ax * ax + ay * ay <= int64_t(kStickDeadZone) * kStickDeadZone) return d;
    if (ax * 1000 > ay * kTan22_5) d.dx = Sign(x);
    if (ay * 1000 > ax * kTan22_5) d.dy = Sign(y);
    return d;
}

int AddControllerMappings(const std::string& file) {
    int added = -1;
    // Read through the host, so that a pipe or a device by that name is
    // refused instead of waited on; the community file is well under this.
    constexpr size_t kMappingsLimit = 8 << 20;
    std::string text;
    if (TheHost().ReadFile(file, text, kMappingsLimit))
        added = SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), int(text.size())), 1);
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG"); env && *env)
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(env, int(SDL_strlen(env))), 1);
    return added;
}

bool GameController::Open(int deviceIndex) {
    Close();
    if (!SDL_IsGameController(deviceIndex)) return false;
    pad_ = SDL_GameControllerOpen(deviceIndex);
    // Held while plugged in: not a press.
    startWas_ = backWas_ = saveWas_ = loadWas_ = true;
    return pad_ != nullptr;
}

void GameController::Close() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

bool GameController::Attached() const { return pad_ && SDL_GameControllerGetAttached(pad_); }

JoyState GameController::Read() const {
    auto button = [this](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad_, b) != 0; };
    auto axis = [this](SDL_GameControllerAxis a) { return int(SDL_GameControllerGetAxis(pad_, a)); };
    PadDirection d = StickDirection(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY));
    // The D-pad and the stick together: the D-pad wins on an axis it presses.
    int padX = int(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) - int(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    int padY = int(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) - int(button(SDL_CONTROLLER_BUTTON_DPAD_UP));
    if (padX || padY) d = PadDirection{padX, padY};
    JoyState s;
    s.connected = true;
    s.x = Position(d.dx);
    s.y = Position(d.dy);
    s.button1 = button(SDL_CONTROLLER_BUTTON_A) || button(SDL_CONTROLLER_BUTTON_Y) ||
                axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerPressed;
    s.button2 = button(SDL_CONTROLLER_BUTTON_B) || button(SDL_CONTROLLER_BUTTON_X) ||
                axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerPressed;
    return s;
}

PadCommands GameController::TakeCommands() {
    PadCommands c;
    if (!pad_) return c;
    bool start = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_START) != 0;
    bool back = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_BACK) != 0;
    bool save = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
    bool load = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_LEFTSTICK) != 0;
    c.pause = start && !startWas_;
    c.shotMode = back && !backWas_;
    c.saveState = save && !saveWas_;
    c.loadState = load && !loadWas_;
    c.rewindHeld = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
    startWas_ = start;
    backWas_ = back;
    saveWas_ = save;
    loadWas_ = load;
    return c;
}

} // namespace kv
