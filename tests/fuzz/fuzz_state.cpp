// SPDX-License-Identifier: GPL-3.0-or-later
// Saved states from arbitrary bytes, given their right checksum line so that
// the reader looks at every record: it must refuse with its reason or
// accept; an accepted state is put back and played for up to 300 frames
// against a small stage script (hostile worlds, places and paths included).
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/files.h"
#include "base/menu.h"
#include "base/world.h"
#include "fuzz_game.h"
#include "game/frame_loop.h"
#include "game/snapshot.h"
#include "platform/headless/headless.h"

using namespace kv;

namespace {
std::string Folder() {
    static const std::string dir = [] {
        const std::string& f = fuzz::FuzzFolder();
        FILE* o = std::fopen((f + "stage1.scb").c_str(), "wb");
        if (o) {
            std::fputs("set 3,100,-70\r\nwait 20\r\nsetn 4,12,rnd 0,300,-90,5\r\nwarning\r\nboss 0\r\nwait -1\r\n", o);
            std::fclose(o);
        }
        return f;
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ULL;
    char sum[40];
    std::snprintf(sum, sizeof sum, "sum %016llx\n", static_cast<unsigned long long>(h));
    text += sum;
    Snapshot s;
    std::string error;
    if (!ParseSnapshot(text, s, error)) {
        if (error.rfind("is ", 0) != 0 && error.rfind("was ", 0) != 0) __builtin_trap();   // said as a reason
        return 0;
    }
    HeadlessPlatform plat(Folder());
    fuzz::FreshGame(plat);
    MenuCommand(Mnu::Nowait);
    RestoreSnapshot(s);
    for (int i = 0; i < 300 && !plat.Quitting(); ++i) {
        plat.BeginFrame();
        RunFrame();
        plat.EndFrame();
    }
    CloseAllFiles();
    SetPlatform(nullptr);
    return 0;
}
