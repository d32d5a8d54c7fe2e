// Keyboard and joystick 1, polled once per frame; no key buffer, no repeat.
#include "player/input.h"

#include <string>

#include "core/arith.h"
#include "core/game_tap.h"
#include "core/game_texts.h"
#include "core/world.h"
#include "platform/platform.h"

namespace kv {
namespace {

int16_t T(bool test) { return test ? 1 : 0; }

// Either key of a pair held: the pair counts once.
bool Held(Key a, Key b) { return Plat().KeyDown(a) || Plat().KeyDown(b); }

std::string CornerPrompt(Text corner) { return FillText(Text::CalibrationPrompt, TextOf(corner)); }

// The joystick is read when it is chosen and one answers; else the
// keyboard, so that choosing it with none plugged in never leaves the ship
// without controls.
bool ReadsJoystick(JoyInfo& j) {
    // departs: joystick-absent-keyboard
    return settings.flgJoystick != 0 && Plat().JoyGetPos(j);
}

// The devices' state, mapped: joystick when chosen, else the keyboard.
Direction DeviceDirection() {
    Direction d;
    if (JoyInfo j; ReadsJoystick(j)) {
        // Compared as wide signed values: the thresholds may lie in either order
        // after a calibration, and the formula is the rule in both cases.
        int64_t x = j.wXpos, y = j.wYpos;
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

Buttons DeviceButtons() {
    Buttons b;
    if (JoyInfo j; ReadsJoystick(j)) {
        b.Button1 = T((j.wButtons & kJoyButton1) != 0);
        b.Button2 = T((j.wButtons & kJoyButton2) != 0);
        return b;
    }
    if (Held(Key::Shift, Key::X)) b.Button2 = 1;
    if (Held(Key::Ctrl, Key::Z)) b.Button1 = 1;
    return b;
}

} // namespace

Direction ReadDirection() {
    Direction d = DeviceDirection();
    // The logical input, as a replay records it (or gives it back).
    if (GameTap* t = Tap()) t->Direction(d);
    return d;
}

Buttons ReadButtons() {
    Buttons b = DeviceButtons();
    if (GameTap* t = Tap()) t->Buttons(b);
    return b;
}

void SetJoystickThresholds() {
    JoyCaps caps{};
    Plat().JoyGetDevCaps(caps);
    // The record's fields are signed 32-bit on the game's side.
    double xmin = static_cast<int32_t>(caps.wXmin), xmax = static_cast<int32_t>(caps.wXmax);
    double ymin = static_cast<int32_t>(caps.wYmin), ymax = static_cast<int32_t>(caps.wYmax);
    settings.JoyLeftX = CInt((xmax - xmin) / 4 + xmin);
    settings.JoyUpY = CInt((ymax - ymin) / 4 + ymin);
    settings.JoyRightX = CInt((xmax - xmin) * 3 / 4 + xmin);
    settings.JoyDownY = CInt((ymax - ymin) * 3 / 4 + ymin);
}

void CalibrateJoystick() {
    Platform& p = Plat();
    JoyInfo j;
    // departs: calibration-no-joystick
    // With nothing plugged in there is nothing to adjust: say so rather than
    // record two empty corners.
    if (!p.JoyGetPos(j)) {
        p.MsgBox(TextOf(Text::NoJoystick), vbOKOnly | vbExclamation, TextOf(Text::CalibrationTitle));
        return;
    }
    // departs: calibration-cancel
    if (p.MsgBox(CornerPrompt(Text::CornerTopLeft), vbOKCancel, TextOf(Text::CalibrationTitle)) != vbOK) return;
    int32_t x1 = 0, y1 = 0;
    if (p.JoyGetPos(j)) {
        x1 = static_cast<int32_t>(j.wXpos);
        y1 = static_cast<int32_t>(j.wYpos);
    }
    if (p.MsgBox(CornerPrompt(Text::CornerBottomRight), vbOKCancel, TextOf(Text::CalibrationTitle)) != vbOK) return;
    if (p.JoyGetPos(j)) {
        settings.JoyLeftX = x1;
        settings.JoyUpY = y1;
        settings.JoyRightX = static_cast<int32_t>(j.wXpos);
        settings.JoyDownY = static_cast<int32_t>(j.wYpos);
    }
    p.MsgBox(TextOf(Text::CalibrationDone), vbOKOnly, TextOf(Text::CalibrationTitle));
}

} // namespace kv
