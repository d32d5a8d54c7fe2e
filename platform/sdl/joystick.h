// SPDX-License-Identifier: GPL-3.0-or-later
// The pad and joystick 1 through SDL2's joystick subsystem (no SDL video):
// the first device SDL has a mapping for is the game pad
// (platform/sdl/game_controller.h), the first device without one is
// joystick 1, read raw: its first two axes on 0..65535, its first two buttons.
#pragma once
#include <cstdint>
#include <string>

#include "base/seam/platform.h"
#include "platform/sdl/game_controller.h"

struct _SDL_Joystick;

namespace kv {

class SdlJoystick {
public:
    SdlJoystick() = default;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;
    ~SdlJoystick() { Close(); }

    // Starts SDL's joystick and game-controller subsystems and adds the
    // mappings of the user's file (none when empty or missing); false if SDL cannot.
    bool Open(const std::string& mappingFile = "");
    void Close();
    // Each read below finds a device plugged in since the last one; a device
    // pulled out is let go, and the next of its sort takes over.
    // Joystick 1 now; not connected when none is plugged in.
    JoyState Read();
    // The game pad now; not connected when none is plugged in.
    PadState ReadPad();
    // The PadButton bits the game pad holds now; 0 without one.
    uint32_t PadHeld();
    // The range Read reports on, which is the same for every device.
    static constexpr JoyRange kRange{0, 65535, 0, 65535};

private:
    // Polls SDL and attaches the devices; false when SDL is not started.
    bool Update();
    bool started_ = false;
    int devices_ = -1;                // SDL's device count at the last look
    _SDL_Joystick* joy_ = nullptr;    // a device without a mapping
    GameController pad_;              // a mapped one
};

} // namespace kv
