// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paths_text.h"

#include "base/files.h"
#include "base/seam/platform.h"
#include "platform/qt/replay_desktop.h"
#include "platform/qt/screenshot.h"
#include "platform/sdl/tune_cache.h"
#include "shell/settings_file.h"

#ifndef KORVANE_DEFAULT_SOUNDFONT
// Stands in only when the build has not defined the macro, so the soundfont lookup below compiles
// either way.
#define KORVANE_DEFAULT_SOUNDFONT ""
#endif

namespace kv {

std::string PathsText() {
    std::string program = ProgramFolderOfExecutable();
    std::string text;
    // Captures text by reference, so the order of the calls below is the order of the printed
    // lines.
    auto line = [&text](const char* name, const std::string& path) { text += std::string(name) + ": " + path + "\n"; };
    line("program folder", program);
    // The file name is joined on as it is, so the folder has to bring its own trailing slash; the
    // replay and screenshot folders get theirs added here.
    line("settings", SettingsFolderFor(program) + "kavrin.ini");
    line("your stages", DefaultUserStageFolder());
    line("replays", DesktopReplays::DefaultFolder() + "/");
    line("screenshots", ScreenshotFolder().toStdString() + "/");
    line("soundfont", FindSoundfont(KORVANE_DEFAULT_SOUNDFONT));
    line("rendered music", TuneCache::DefaultFolder());
    return text;
}

} // namespace kv
