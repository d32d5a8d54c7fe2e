// SPDX-License-Identifier: GPL-3.0-or-later
// A game pad that SDL knows a mapping for (its built-in database, the user's
// gamecontrollerdb.txt, SDL_GAMECONTROLLERCONFIG), read through SDL's
// GameController API and handed to the game as joystick 1: the D-pad and the
// left stick give the eight directions at the ends of the joystick range, A
// and Y (and the right trigger) the wide fan, B and X (and the left trigger)
// the narrow volley. Start and Back are commands, taken between frames, and
// so are practice's LB (rewind, held), RB (save state) and the left stick's
// button (load state).
#pragma once
#include <cstdint>
#include <string>

#include "platform/platform.h"

struct _SDL_GameController;

namespace kv {

// The stick's direction: -1, 0 or +1 on each axis, with a round dead zone in
// the middle and eight sectors of 45 degrees around it, so that a stick gives
// exactly what two held cursor keys give.
struct PadDirection { int dx = 0, dy = 0; };
PadDirection StickDirection(int x, int y);
inline constexpr int kStickDeadZone = 8000;        // of 32767
inline constexpr int kTriggerPressed = 16384;      // of 32767: half way down

// Commands pressed since they were last taken (Start, Back; for practice RB
// saves the state and the left stick's button loads it), and whether LB,
// practice's rewind, is held now.
struct PadCommands { bool pause = false, shotMode = false, saveState = false, loadState = false, rewindHeld = false; };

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
    // The pad as joystick 1: positions 0, 32768 or 65535, buttons 1 and 2.
    JoyState Read() const;
    // Start and Back pressed since the last call (edges, not held states).
    PadCommands TakeCommands();

private:
    _SDL_GameController* pad_ = nullptr;
    bool startWas_ = false, backWas_ = false, saveWas_ = false, loadWas_ = false;
};

} // namespace kv
