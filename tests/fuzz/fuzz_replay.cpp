// SPDX-License-Identifier: GPL-3.0-or-later
// Replay files from arbitrary bytes: the reader must refuse with a message
// naming the line or accept; an accepted file is then played for up to 300
// frames against a small stage script (hostile saved worlds included).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/files.h"
#include "base/menu.h"
#include "base/replay_format.h"
#include "base/world.h"
#include "fuzz_game.h"
#include "game/frame_loop.h"
#include "platform/headless/headless.h"
#include "shell/replay_session.h"
#include "shell/shell.h"

using namespace kv;

namespace {
// A small stage script in every stage's place, written once.
std::string Folder() {
    static const std::string dir = [] {
        const std::string& f = fuzz::FuzzFolder();
        for (int s = 1; s <= 6; ++s) {
            FILE* o = std::fopen((f + "stage" + std::to_string(s) + ".scb").c_str(), "wb");
            if (!o) continue;
            std::fputs("set 3,100,-70\r\nwait 20\r\nset 12,150,-90\r\nwarning\r\nboss 0\r\nwait -1\r\n", o);
            std::fclose(o);
        }
        return f;
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Replay r;
    std::string error;
    if (!ParseReplay(text, r, error)) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();   // errors always name their line
        return 0;
    }
    HeadlessPlatform plat(Folder());
    fuzz::FreshGame(plat);
    world.GameMode = Title;
    MenuCommand(Mnu::Nowait);
    ReplayPlayer player(std::move(r));
    SetTap(&player);
    player.Begin();
    for (int i = 0; i < 300 && player.outcome() == ReplayPlayer::Outcome::Playing && !plat.Quitting(); ++i) {
        plat.BeginFrame();
        RunFrame();
        plat.EndFrame();
    }
    SetTap(nullptr);
    CloseAllFiles();
    SetPlatform(nullptr);
    return 0;
}
