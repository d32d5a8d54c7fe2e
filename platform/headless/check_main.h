// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-sim --check FILE...: stage scripts checked as the game reads them.
#pragma once

namespace kv {
// Prints every finding as FILE:LINE: message. Returns 0 with no findings,
// 1 with findings, 2 when a file cannot be read.
int CheckScripts(int count, char** files);
} // namespace kv
