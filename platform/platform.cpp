#include "platform/platform.h"

#include "platform/host.h"

namespace kv {
namespace { Platform* current = nullptr; }

Platform& Plat() {
    if (!current) TheHost().Fatal("korvane: no platform set");
    return *current;
}

void SetPlatform(Platform* p) { current = p; }

std::string ProgramFolderOfExecutable() {
    std::string exe = TheHost().ExecutablePath();
    if (exe.empty()) return "./";
    std::string dir = exe.substr(0, exe.find_last_of('/'));
    std::string share = dir + "/../share/korvane/";
    return TheHost().IsFolder(share) ? share : dir + "/";
}

} // namespace kv
