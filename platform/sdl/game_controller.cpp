// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/game_controller.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "base/seam/host.h"

namespace kv {
namespace {

// tan 22.5 degrees, scaled by 1000: a stick counts on an axis while it leans
// less than 67.5 degrees away from it.
constexpr int64_t kTan22_5 = 414;

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

} // namespace

PadDirection StickDirection(int x, int y) {
    PadDirection d;
    // 64 bits, because two axes at -32768 square and add up to 2^31, one more than a 32-bit int
    // holds.
    int64_t ax = std::abs(x), ay = std::abs(y);
    if (ax * ax + ay * ay <= int64_t(kStickDeadZone) * kStickDeadZone) return d;
    // Both tests can pass, which makes a diagonal. With x 20000 and y 5000 only dx is set (5000000
    // is not above 8280000); with y 10000 both are.
    if (ax * 1000 > ay * kTan22_5) d.dx = Sign(x);
    if (ay * 1000 > ax * kTan22_5) d.dy = Sign(y);
    return d;
}

int AddControllerMappings(const std::string& file) {
    int added = -1;
    // Read through the host, so that a pipe or a device by that name is
    // refused instead of waited on; the community file is well under this.
    constexpr size_t kMappingsLimit = 8 << 20;
    // SDL_RWFromConstMem reads the string in place, so text has to live until the mappings are
    // added. The closing 1 has SDL free the stream.
    std::string text;
    if (TheHost().ReadFile(file, text, kMappingsLimit))
        added = SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), int(text.size())), 1);
    // The count from the variable is dropped: the result speaks for the file alone, and stays -1
    // if that was not read even when the variable adds mappings.
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG"); env && *env)
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(env, int(SDL_strlen(env))), 1);
    return added;
}

bool GameController::Open(int deviceIndex) {
    // The old pad goes first, so a failed Open leaves none open.
    Close();
    if (!SDL_IsGameController(deviceIndex)) return false;
    pad_ = SDL_GameControllerOpen(deviceIndex);
    return pad_ != nullptr;
}

void GameController::Close() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

bool GameController::Attached() const { return pad_ && SDL_GameControllerGetAttached(pad_); }

// Unlike the device index that Open takes, this id stays with the device while others come and go,
// so SdlJoystick::Update can tell by it which device is already open.
int32_t GameController::InstanceId() const {
    return pad_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) : -1;
}

// Read and Held call this only after checking pad_.
PadDirection GameController::Direction() const {
    auto button = [this](SDL_GameControllerButton b) { return int(SDL_GameControllerGetButton(pad_, b) != 0); };
    PadDirection d = StickDirection(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX),
                                    SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY));
    // The D-pad and the stick together: the D-pad wins.
    int padX = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // Opposite buttons held together cancel to 0, and down is positive, as on the stick's y axis.
    int padY = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // Both axes are replaced at once: D-pad up with the stick to the right gives straight up, not
    // a diagonal.
    if (padX || padY) d = PadDirection{padX, padY};
    return d;
}

// Reports what SDL last polled; SdlJoystick::ReadPad runs Update first to refresh it.
PadState GameController::Read() const {
    auto button = [this](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad_, b) != 0; };
    auto axis = [this](SDL_GameControllerAxis a) { return int(SDL_GameControllerGetAxis(pad_, a)); };
    PadState s;
    if (!pad_) return s;
    const PadDirection d = Direction();
    s.connected = true;
    s.dx = int8_t(d.dx);
    s.dy = int8_t(d.dy);
    s.button1 = button(SDL_CONTROLLER_BUTTON_A) || button(SDL_CONTROLLER_BUTTON_Y) ||
                axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerPressed;
    s.button2 = button(SDL_CONTROLLER_BUTTON_B) || button(SDL_CONTROLLER_BUTTON_X) ||
                axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerPressed;
    return s;
}

// X, Y and the triggers have no bit here, though Read counts them as fire buttons. Opposite
// directions are never set together, since each axis has a single sign.
uint32_t GameController::Held() const {
    if (!pad_) return 0;
    auto bit = [this](SDL_GameControllerButton b, PadButton as) {
        return SDL_GameControllerGetButton(pad_, b) != 0 ? uint32_t(as) : 0u;
    };
    const PadDirection d = Direction();
    uint32_t held = (d.dx < 0 ? kPadLeft : 0u) | (d.dx > 0 ? kPadRight : 0u) | (d.dy < 0 ? kPadUp : 0u) |
                    (d.dy > 0 ? kPadDown : 0u);
    return held | bit(SDL_CONTROLLER_BUTTON_A, kPadA) | bit(SDL_CONTROLLER_BUTTON_B, kPadB) |
           bit(SDL_CONTROLLER_BUTTON_START, kPadStart) | bit(SDL_CONTROLLER_BUTTON_BACK, kPadBack) |
           bit(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLB) | bit(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRB) |
           bit(SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftStick);
}

} // namespace kv
