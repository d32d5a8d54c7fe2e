// SPDX-License-Identifier: GPL-3.0-or-later
// What `korvane --paths` prints: the folders and files this copy of the game
// reads and writes, as found on this machine, one "name: path" line each.
// In a Flatpak or under another prefix they are not the usual ones, so the
// help pages point here instead of naming fixed paths.
#pragma once
#include <string>

namespace kv {

std::string PathsText();

} // namespace kv
