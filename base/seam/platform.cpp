// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/seam/platform.h"

#include "base/seam/host.h"

#include <algorithm>

namespace kv {
namespace { Platform* currentPlatform = nullptr; }

Platform& Plat() {
    if (!currentPlatform) TheHost().Fatal("korvane: no platform set");
    return *currentPlatform;
}

// Stores the bare pointer and takes no ownership, so the object must outlive every later Plat()
// call.
void SetPlatform(Platform* p) { currentPlatform = p; }

Answer DefaultAnswer(BoxKind kind) { return kind == BoxKind::Question ? Answer::No : Answer::Ok; }

Answer DismissAnswer(BoxKind kind) {
    switch (kind) {
    case BoxKind::OkCancel: return Answer::Cancel;
    case BoxKind::Question: return Answer::No;
    default: return Answer::Ok;
    }
}

#ifndef KORVANE_DATA_FROM_BIN
#define KORVANE_DATA_FROM_BIN "../share/korvane"
#endif

std::string ProgramFolderOf(const std::string& exe, const std::string& installed) {
    if (exe.empty()) return "./";
    std::string dir = exe.substr(0, exe.find_last_of('/'));
    // An absolute INSTALLED stands alone, a relative one hangs off the binary's folder:
    // "/opt/k/bin/game" with "../share/korvane" gives "/opt/k/bin/../share/korvane/".
    std::string asInstalled = (installed.starts_with('/') ? installed : dir + "/" + installed) + "/";
    if (TheHost().IsFolder(asInstalled)) return asInstalled;
    std::string buildTree = dir + "/../share/korvane/";
    return TheHost().IsFolder(buildTree) ? buildTree : dir + "/";
}

std::string ProgramFolderOfExecutable() {
    return ProgramFolderOf(TheHost().ExecutablePath(), KORVANE_DATA_FROM_BIN);
}

std::string FindSoundfont(const std::string& configured) {
    Host& host = TheHost();
    if (host.IsFile(configured)) return configured;
    // With no '/' in the name, find_last_of gives npos and npos + 1 wraps to 0, so the whole
    // string is taken as the file name.
    std::string name = configured.substr(configured.find_last_of('/') + 1);
    std::string dirs = host.Env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    for (size_t at = 0; at <= dirs.size();) {
        // The last entry has no ':' after it; min turns npos into the string's size. For "/a:/b"
        // the entries end at 2 and 5, and at then becomes 6, past the size, which ends the loop.
        size_t end = std::min(dirs.find(':', at), dirs.size());
        std::string dir = dirs.substr(at, end - at);
        // Moved on before the tests below, so that a skipped entry cannot hold the loop in place.
        at = end + 1;
        if (!dir.starts_with('/')) continue;   // relative entries are ignored, as the XDG rules say
        if (!dir.ends_with('/')) dir += '/';
        std::string path = dir + "sounds/sf2/" + name;
        if (host.IsFile(path)) return path;
    }
    return configured;
}

} // namespace kv
