#include "platform/platform.h"
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace { Platform* current = nullptr; }

Platform& Plat() {
    if (!current) {
        std::fprintf(stderr, "korvane: no platform set\n");
        std::abort();
    }
    return *current;
}

void SetPlatform(Platform* p) { current = p; }

std::string ProgramFolderOfExecutable() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = 0;
    std::string exe(buf);
    std::string dir = exe.substr(0, exe.find_last_of('/'));
    std::string share = dir + "/../share/korvane/";
    struct stat st {};
    return stat(share.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? share : dir + "/";
}

} // namespace kv
