// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the settings file, shut-down and the menu commands.
#pragma once
#include <string>
#include "base/menu.h"
#include "shell/settings_file.h"
namespace kv {
// Runs a menu item's command (between two frames, in the event step).
void MenuCommand(Mnu m);
// The difficulty and shot-mode commands' work: the checks and the score line's letter.
void ChooseDifficulty(Mnu chosen);
void ChooseShotMode(bool automatic);
// Start-up up to the frame loop: settings, menus, pictures, effects, sequencer, ResetWorld.
void StartUp(unsigned long long seed);
// The shut-down sequence: settings written, music stopped, sequencer closed, help closed.
void ShutDown();
// True once the shut-down sequence has begun (it runs only once).
bool ShuttingDown();

// Puts a settings line into the program: settings, high scores, window place
// and the difficulty, shot-mode and audio checks.
void ApplySettings(const SettingsRecord& r);
// The settings line as the program stands now.
SettingsRecord CurrentSettings();
// Writes "kavrin.ini" (and the view file) now, if this platform keeps them:
// at exit, and when the program is told to end or the desktop session closes.
bool SaveSettings();
// Digest play of stage (1..6) for this run only (the command line's
// --stage): the settings line keeps the player's own digest choice unless
// the settings dialog changes it meanwhile.
void ChooseDigestStageForRun(int stage);
} // namespace kv
