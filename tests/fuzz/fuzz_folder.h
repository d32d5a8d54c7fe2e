// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary folder for one fuzzing run, removed with all it holds when the
// run ends, so that no /tmp/korvane-fuzz-* folders pile up.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kv::fuzz {

// Made on the first call (named prefix + six random characters); ends in '/'.
inline const std::string& RunFolder(const char* prefix) {
    static std::string made;
    static const std::string dir = [prefix] {
        std::string tmpl = std::string("/tmp/") + prefix + "XXXXXX";
        if (!mkdtemp(tmpl.data())) return std::string("/tmp/");
        made = tmpl;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return tmpl + "/";
    }();
    return dir;
}

} // namespace kv::fuzz
