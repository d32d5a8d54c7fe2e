#include "platform/host.h"

namespace kv {
namespace { Host* current = nullptr; }

Host& TheHost() { return current ? *current : PosixHost(); }

void SetHost(Host* host) { current = host; }

bool Host::WriteFileAtomic(const std::string& path, std::string_view text) {
    // departs: read-only-settings
    // A file the player has made read-only stays as it is: the rename below
    // would otherwise replace it regardless of its mode.
    if (Exists(path) && !IsWritable(path)) return false;
    std::string tmp = path + ".tmp" + std::to_string(ProcessId());
    bool ok = WriteNewFile(tmp, text) && Rename(tmp, path);
    if (!ok) Remove(tmp);
    return ok;
}

} // namespace kv
