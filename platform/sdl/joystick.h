// Joystick 1 through SDL2's joystick subsystem (no SDL video): the first
// device found, its first two axes on 0..65535, its first two buttons.
#pragma once
#include "platform/platform.h"

struct _SDL_Joystick;

namespace kv {

class SdlJoystick {
public:
    SdlJoystick() = default;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;
    ~SdlJoystick() { Close(); }

    // Starts SDL's joystick and game-controller subsystems; false if SDL cannot.
    bool Open();
    void Close();
    // joyGetPos: false when no joystick is plugged in. A device plugged in
    // while the game runs is found here; one pulled out is let go.
    bool Read(JoyInfo& out);
    // joyGetDevCaps: the range Read reports on, which is the same for every device.
    static void Caps(JoyCaps& out) { out = JoyCaps{0, 65535, 0, 65535}; }

private:
    bool Attach();
    bool started_ = false;
    _SDL_Joystick* joy_ = nullptr;
};

} // namespace kv
