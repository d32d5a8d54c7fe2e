#include "platform/platform.h"
#include <cstdio>
#include <cstdlib>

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

} // namespace kv
