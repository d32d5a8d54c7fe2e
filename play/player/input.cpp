// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard, joystick 1 and the game pad, polled once per frame; no key
// buffer, no repeat.
#include "play/player/input.h"

#include <string>

#include "base/arith.h"
#include "base/game_texts.h"
#include "base/program_state.h"
#include "base/seam/platform.h"
#include "base/world.h"
#include "play/game_tap.h"

namespace kv {
namespace {

int16_t T(bool test) { return test ? 1 : 0; }

// Either key of a pair held: the pair counts once.
bool Held(Key a, Key b) { return Plat().KeyDown(a) || Plat().KeyDown(b); }

std::string CornerPrompt(Text corner) { return FillText(Text::CalibrationPrompt, TextOf(corner)); }

// The joystick is read when it is chosen and one answers; else the
// keyboard, so that choosing it with none plugged in never leaves the ship
// without controls.
bool ReadsJoystick(JoyState& j) {
    // departs: joystick-absent-keyboard
    if (settings.flgJoystick == 0) return false;
    j = Plat().ReadJoystick();
    return j.connected;
}

// The game pad steers and fires beside whichever of the keyboard and the
// joystick is read: a direction of either counts, opposite ones cancel, and
// either's button fires.
// departs: game-pad-beside-keys
int16_t WithPad(int16_t device, int8_t pad) { return Wrap16(T(device > 0 || pad > 0) - T(device < 0 || pad < 0)); }

// The devices' state, mapped: joystick when chosen, else the keyboard.
Direction ChosenDirection() {
    Direction d;
    if (JoyState j; ReadsJoystick(j)) {
        // Compared as wide signed values: the thresholds may lie in either order
        // after a calibration, and the formula is the rule in both cases.
        int64_t x = j.x, y = j.y;
        d.dx = Wrap16(T(x > settings.JoyLeftX) - T(x < settings.JoyRightX));
        d.dy = Wrap16(T(y > settings.JoyUpY) - T(y < settings.JoyDownY));
        return d;
    }
    if (Held(Key::Pad4, Key::Left)) d.dx -= 1;
    if (Held(Key::Pad6, Key::Right)) d.dx += 1;
    if (Held(Key::Pad8, Key::Up)) d.dy -= 1;
    if (Held(Key::Pad2, Key::Down)) d.dy += 1;
    return d;
}

Buttons ChosenButtons() {
    Buttons b;
    if (JoyState j; ReadsJoystick(j)) {
        b.Button1 = T(j.button1);
        b.Button2 = T(j.button2);
        return b;
    }
    if (Held(Key::Shift, Key::X)) b.Button2 = 1;
    if (Held(Key::Ctrl, Key::Z)) b.Button1 = 1;
    return b;
}

Direction DeviceDirection() {
    Direction d = ChosenDirection();
    const PadState pad = Plat().ReadPad();
    d.dx = WithPad(d.dx, pad.dx);
    d.dy = WithPad(d.dy, pad.dy);
    return d;
}

Buttons DeviceButtons() {
    Buttons b = ChosenButtons();
    const PadState pad = Plat().ReadPad();
    if (pad.button1) b.Button1 = 1;
    if (pad.button2) b.Button2 = 1;
    return b;
}

} // namespace

Direction ReadDirection() {
    Direction d = DeviceDirection();
    if (const ProgramState::InputAgain& again = programState.inputAgain; again.on) d = {again.input.dx, again.input.dy};
    // The logical input, as a replay records it (or gives it back).
    if (GameTap* t = Tap()) t->Direction(d);
    programState.shipInput.dx = d.dx;
    programState.shipInput.dy = d.dy;
    return d;
}

Buttons ReadButtons() {
    Buttons b = DeviceButtons();
    if (const ProgramState::InputAgain& again = programState.inputAgain; again.on) b = {again.input.b1, again.input.b2};
    if (GameTap* t = Tap()) t->Buttons(b);
    programState.shipInput.b1 = b.Button1;
    programState.shipInput.b2 = b.Button2;
    return b;
}

void SetJoystickThresholds() {
    const JoyRange range = Plat().JoystickRange();
    // The range's ends are signed 32-bit on the game's side.
    double xmin = static_cast<int32_t>(range.xMin), xmax = static_cast<int32_t>(range.xMax);
    double ymin = static_cast<int32_t>(range.yMin), ymax = static_cast<int32_t>(range.yMax);
    settings.JoyLeftX = CInt((xmax - xmin) / 4 + xmin);
    settings.JoyUpY = CInt((ymax - ymin) / 4 + ymin);
    settings.JoyRightX = CInt((xmax - xmin) * 3 / 4 + xmin);
    settings.JoyDownY = CInt((ymax - ymin) * 3 / 4 + ymin);
}

void CalibrateJoystick() {
    Platform& p = Plat();
    const std::string title = TextOf(Text::CalibrationTitle);
    // departs: calibration-no-joystick
    // With nothing plugged in there is nothing to adjust: say so rather than
    // record two empty corners.
    if (!p.ReadJoystick().connected) {
        p.Ask(BoxKind::Warning, TextOf(Text::NoJoystick), title);
        return;
    }
    // departs: calibration-cancel
    if (p.Ask(BoxKind::OkCancel, CornerPrompt(Text::CornerTopLeft), title) != Answer::Ok) return;
    int32_t x1 = 0, y1 = 0;
    if (JoyState j = p.ReadJoystick(); j.connected) {
        x1 = static_cast<int32_t>(j.x);
        y1 = static_cast<int32_t>(j.y);
    }
    if (p.Ask(BoxKind::OkCancel, CornerPrompt(Text::CornerBottomRight), title) != Answer::Ok) return;
    if (JoyState j = p.ReadJoystick(); j.connected) {
        settings.JoyLeftX = x1;
        settings.JoyUpY = y1;
        settings.JoyRightX = static_cast<int32_t>(j.x);
        settings.JoyDownY = static_cast<int32_t>(j.y);
    }
    p.Ask(BoxKind::Note, TextOf(Text::CalibrationDone), title);
}

} // namespace kv
