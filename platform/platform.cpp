/*
 * Keeps the pointer to the platform the game runs on, gives the message boxes' stock answers and
 * finds the program folder. SetPlatform must come before Plat, which otherwise ends the process.
 */
#include "platform/platform.h"

#include "platform/host.h"

namespace kv {
namespace { Platform* currentPlatform = nullptr; }

Platform& Plat() {
    if (!currentPlatform) TheHost().Fatal("korvane: no platform set");
    return *currentPlatform;
}

void SetPlatform(Platform* p) { currentPlatform = p; }

Answer DefaultAnswer(BoxKind kind) { return kind == BoxKind::Question ? Answer::No : Answer::Ok; }

// Differs from DefaultAnswer for OkCancel: Cancel here, Ok there.
Answer DismissAnswer(BoxKind kind) {
    switch (kind) {
    case BoxKind::OkCancel: return Answer::Cancel;
    case BoxKind::Question: return Answer::No;
    default: return Answer::Ok;
    }
}

std::string ProgramFolderOfExecutable() {
    std::string exe = TheHost().ExecutablePath();
    if (exe.empty()) return "./";
    std::string dir = exe.substr(0, exe.find_last_of('/'));
    std::string share = dir + "/../share/korvane/";
    return TheHost().IsFolder(share) ? share : dir + "/";
}

} // namespace kv
