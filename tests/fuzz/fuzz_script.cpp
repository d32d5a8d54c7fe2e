// SPDX-License-Identifier: GPL-3.0-or-later
// Stage scripts from arbitrary bytes: the line splitter and the value
// grammar on their own, then the whole file played for 150 frames.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/files.h"
#include "base/menu.h"
#include "base/world.h"
#include "fuzz_game.h"
#include "game/frame_loop.h"
#include "platform/headless/headless.h"
#include "play/script/line.h"
#include "play/script/script.h"
#include "shell/shell.h"

using namespace kv;


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One line through the splitter and the value reader.
    char line[kScriptLineMax + 1];
    size_t n = size < kScriptLineMax ? size : kScriptLineMax;
    std::memcpy(line, data, n);
    line[n] = '\0';
    char copy[kScriptLineMax + 1];
    std::memcpy(copy, line, n + 1);
    ScriptLineParts parts = ParseScriptLine(copy);
    (void)parts;
    std::memcpy(copy, line, n + 1);
    for (int i = 0; i < 4 && copy[0]; ++i) EvalScriptValue(copy);
    ParseScriptNumber(line, line + n);

    // The whole input as stage 1, played.
    const std::string& folder = fuzz::FuzzFolder();
    FILE* f = std::fopen((folder + "stage1.scb").c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    HeadlessPlatform plat(folder);
    fuzz::FreshGame(plat);
    ResetWorld();
    world.SoundOn = -1;
    world.GameMode = Title;
    MenuCommand(Mnu::Nowait);
    MenuCommand(Mnu::Start);
    // The stage intro reads nothing: skip to its last frame.
    if (world.GameMode == StageIntro) world.ModeTimer = 40;
    for (int i = 0; i < 150 && !plat.Quitting(); ++i) {
        plat.BeginFrame();
        world.Shield = 100;
        RunFrame();
        plat.EndFrame();
    }
    CloseAllFiles();
    SetPlatform(nullptr);
    return 0;
}
