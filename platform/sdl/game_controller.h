// SPDX-License-Identifier: GPL-3.0-or-later
// A game pad that SDL knows a mapping for (its built-in database, the user's
// gamecontrollerdb.txt, SDL_GAMECONTROLLERCONFIG), read through SDL's
// GameController API beside the keyboard: the D-pad and the left stick give
// the eight directions, A and Y (and the right trigger) the wide fan, B and X
// (and the left trigger) the narrow volley. Its buttons as they are held also
// drive the menus and dialogs (platform/qt/pad_navigator.h).
#pragma once
#include <cstdint>
#include <string>

#include "base/seam/platform.h"

struct _SDL_GameController;

namespace kv {

// The stick's direction: -1, 0 or +1 on each axis, with a round dead zone in
// the middle and eight sectors of 45 degrees around it, so that a stick gives
// exactly what two held cursor keys give.
struct PadDirection { int dx = 0, dy = 0; };
PadDirection StickDirection(int x, int y);
inline constexpr int kStickDeadZone = 8000;        // of 32767
inline constexpr int kTriggerPressed = 16384;      // of 32767: half way down

// The buttons that steer the menus and dialogs, as bits of a mask. The four
// directions come from the D-pad or the left stick.
enum PadButton : uint32_t {
    kPadUp = 1u << 0, kPadDown = 1u << 1, kPadLeft = 1u << 2, kPadRight = 1u << 3,
    kPadA = 1u << 4, kPadB = 1u << 5, kPadStart = 1u << 6, kPadBack = 1u << 7,
    // Practice's: LB held rewinds, RB saves the state, the left stick's button loads it.
    kPadLB = 1u << 8, kPadRB = 1u << 9, kPadLeftStick = 1u << 10,
};
inline constexpr uint32_t kPadDirections = kPadUp | kPadDown | kPadLeft | kPadRight;

// Adds the mappings of a gamecontrollerdb.txt file (a missing file adds none)
// and then those of SDL_GAMECONTROLLERCONFIG again, so the variable wins.
// Returns the number of mappings the file added, -1 when it could not be read.
int AddControllerMappings(const std::string& file);

class GameController {
public:
    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
    ~GameController() { Close(); }

    // Opens the pad at SDL's device index; false when it is not a mapped pad.
    bool Open(int deviceIndex);
    void Close();
    bool IsOpen() const { return pad_ != nullptr; }
    bool Attached() const;
    // SDL's instance id of the device open, -1 when none is.
    int32_t InstanceId() const;
    // The pad for the ship: its direction and the two volleys.
    PadState Read() const;
    // The PadButton bits held now.
    uint32_t Held() const;

private:
    PadDirection Direction() const;
    _SDL_GameController* pad_ = nullptr;
};

} // namespace kv
