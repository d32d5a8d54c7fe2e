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
    devices_ = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

bool SdlJoystick::Update() {
    if (!started_) return false;
    // Also finds devices plugged in since the last call.
    SDL_JoystickUpdate();
    bool lost = false;
    if (pad_.IsOpen() && !pad_.Attached()) {
        pad_.Close();
        lost = true;
    }
    if (joy_ && !SDL_JoystickGetAttached(joy_)) {
        SDL_JoystickClose(joy_);
        joy_ = nullptr;
        lost = true;
    }
    // The devices are looked through again only when their number changes
    // or one of ours went: not on every read.
    const int devices = SDL_NumJoysticks();
    if (!lost && devices == devices_) return true;
    devices_ = devices;
    const SDL_JoystickID padId = pad_.IsOpen() ? pad_.InstanceId() : -1;
    const SDL_JoystickID joyId = joy_ ? SDL_JoystickInstanceID(joy_) : -1;
    for (int i = 0; i < devices && (!pad_.IsOpen() || !joy_); ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id == padId || id == joyId) continue;
        if (SDL_IsGameController(i)) {
            if (!pad_.IsOpen()) pad_.Open(i);
        } else if (!joy_) {
            joy_ = SDL_JoystickOpen(i);
        }
    }
    return true;
}

JoyState SdlJoystick::Read() {
    if (!Update() || !joy_) return {};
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

PadState SdlJoystick::ReadPad() {
    if (!Update()) return {};
    return pad_.Read();
}

uint32_t SdlJoystick::PadHeld() {
    if (!Update()) return 0;
    return pad_.Held();
}

} // namespace kv
