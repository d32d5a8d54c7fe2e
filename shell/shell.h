// Start-up, the settings file, shut-down and the menu commands.
#pragma once
#include <string>
#include "core/menu.h"
namespace kv {
// Runs a menu item's command (between two frames, in the event step).
void MenuCommand(Mnu m);
// Start-up up to the frame loop: settings, menus, pictures, effects, sequencer, ResetWorld.
void StartUp(unsigned long long seed);
// The shut-down sequence: settings written, music stopped, sequencer closed, help closed.
void ShutDown();
} // namespace kv
