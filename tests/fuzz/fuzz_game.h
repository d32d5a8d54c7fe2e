// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzzers that play the game share: a temporary program folder of
// their own, and the game started once (pictures and sounds load only then),
// then brought back to a fresh world for every input.
#pragma once
#include <unistd.h>

#include <string>

#include "base/files.h"
#include "base/menu.h"
#include "base/world.h"
#include "fuzz_folder.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"

namespace kv::fuzz {

// An empty temporary folder, the same one for the whole run (removed at its
// end); ends in '/'.
inline const std::string& FuzzFolder() { return RunFolder("korvane-fuzz-"); }

// The platform in place, the game started on the first call, and the world,
// menus and open files as a new program has them.
inline void FreshGame(HeadlessPlatform& plat) {
    SetPlatform(&plat);
    static bool started = false;
    if (!started) {
        ResetProgramState();
        StartUp(1);
        started = true;
    }
    world = World{};
    ResetMenus();
    CloseAllFiles();
}

} // namespace kv::fuzz
