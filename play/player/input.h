// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
namespace kv {
struct Direction { int16_t dx = 0, dy = 0; };
struct Buttons { int16_t Button1 = 0, Button2 = 0; };
Direction ReadDirection();
Buttons ReadButtons();
void SetJoystickThresholds();
// Thresholds are stored only after the second corner is read, so cancelling either prompt keeps
// the old ones.
void CalibrateJoystick();
} // namespace kv
