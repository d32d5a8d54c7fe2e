// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/joystick.h"

#include <SDL.h>

namespace kv {

bool SdlJoystick::Open(const std::string& mappingFile) {
    if (started_) return true;
    // SDL must leave SIGINT and SIGTERM to the game, which saves its settings on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Pads are read in the background whether or not our window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    // Nobody pumps SDL's event queue: keep joystick events out of it.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    if (!mappingFile.empty()) AddControllerMappings(mappingFile);
    started_ = true;
    return true;
}

void SdlJoystick::Close() {
    if (!started_) return;
    if (joy_) SDL_JoystickClose(joy_);
    joy_ = nullptr;
    pad_.Close();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

bool SdlJoystick::Attach() {
    if (pad_.Attached() || (joy_ && SDL_JoystickGetAttached(joy_))) return true;
    pad_.Close();
    if (joy_) {
        SDL_JoystickClose(joy_);
        joy_ = nullptr;
    }
    if (SDL_NumJoysticks() <= 0) return false;
    if (pad_.Open(0)) return true;
    joy_ = SDL_JoystickOpen(0);
    return joy_ != nullptr;
}

PadCommands SdlJoystick::TakeCommands() {
    if (!started_) return {};
    SDL_JoystickUpdate();
    if (!Attach()) return {};
    return pad_.TakeCommands();
}

JoyState SdlJoystick::Read() {
    if (!started_) return {};
    // Also finds devices plugged in since the last call.
    SDL_JoystickUpdate();
    if (!Attach()) return {};
    if (pad_.IsOpen()) return pad_.Read();
    auto axis = [&](int i) -> uint32_t {
        if (SDL_JoystickNumAxes(joy_) <= i) return 32768;   // centred
        return static_cast<uint32_t>(static_cast<int32_t>(SDL_JoystickGetAxis(joy_, i)) + 32768);
    };
    JoyState s;
    s.connected = true;
    s.x = axis(0);
    s.y = axis(1);
    s.button1 = SDL_JoystickGetButton(joy_, 0) != 0;
    s.button2 = SDL_JoystickGetButton(joy_, 1) != 0;
    return s;
}

} // namespace kv
