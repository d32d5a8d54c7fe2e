// SPDX-License-Identifier: GPL-3.0-or-later
// Joystick 1 through SDL2's joystick subsystem (no SDL video): the first
// device found. A pad SDL has a mapping for is read as a game controller
// (platform/sdl/game_controller.h); any other device raw: its first two
// axes on 0..65535, its first two buttons.
#pragma once
#include <string>

#include "platform/platform.h"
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
    // Joystick 1 now; not connected when none is plugged in. A device
    // plugged in while the game runs is found here; one pulled out is let
    // go, and the next device takes over.
    JoyState Read();
    // Start and Back of a game controller pressed since the last call.
    PadCommands TakeCommands();
    // True while the device read is a mapped game controller.
    bool IsGameController() const { return pad_.IsOpen(); }
    // The range Read reports on, which is the same for every device.
    static constexpr JoyRange kRange{0, 65535, 0, 65535};

private:
    bool Attach();
    bool started_ = false;
    _SDL_Joystick* joy_ = nullptr;   // a device without a mapping
    GameController pad_;              // or a mapped one
};

} // namespace kv
