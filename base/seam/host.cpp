// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/seam/host.h"

#include <algorithm>

namespace kv {
namespace { Host* current = nullptr; }

Host& TheHost() { return current ? *current : PosixHost(); }

void SetHost(Host* host) { current = host; }

bool Host::ReadFileAt(const std::string& path, unsigned long long offset, size_t size, std::string& out) {
    if (!ReadFile(path, out, size_t(offset) + size)) return false;
    out.erase(0, std::min(out.size(), size_t(offset)));
    return true;
}

bool Host::IsTemporaryOf(const std::string& name, const std::string& of) {
    const std::string head = of + ".tmp";
    if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) return false;
    bool digit = false, dash = false;
    for (size_t i = head.size(); i < name.size(); ++i) {
        char c = name[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '-' && digit && !dash) { dash = true; digit = false; }
        else return false;
    }
    return digit;
}

// The same steps on any host, from its own calls; the POSIX host does them
// with its folder held open and links looked through.
bool Host::WriteFileAtomic(const std::string& path, std::string_view text, unsigned mode) {
    (void)mode;
    // departs: read-only-settings
    // A file the player has made read-only stays as it is: the rename below
    // would otherwise replace it regardless of its mode.
    if (Exists(path) && !IsWritable(path)) return false;
    std::string tmp = path + ".tmp" + std::to_string(ProcessId());
    for (int n = 1; Exists(tmp) && n < 100; ++n) tmp = path + ".tmp" + std::to_string(ProcessId()) + "-" + std::to_string(n);
    if (Exists(tmp)) return false;
    bool ok = WriteNewFile(tmp, text) && Rename(tmp, path);
    if (!ok) Remove(tmp);
    return ok;
}

} // namespace kv
