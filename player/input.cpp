// Placeholder until this part is built.
#include "player/input.h"
namespace kv {
Direction ReadDirection() { return {}; }
Buttons ReadButtons() { return {}; }
void SetJoystickThresholds() {}
void CalibrateJoystick() {}
} // namespace kv
