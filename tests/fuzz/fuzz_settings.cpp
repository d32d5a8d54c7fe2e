// SPDX-License-Identifier: GPL-3.0-or-later
// "kavrin.ini" and the view file beside it from arbitrary bytes: the line
// reader alone, then both files read back from a program folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_folder.h"
#include "shell/settings_file.h"

using namespace kv;

namespace {

std::string Folder() { return fuzz::RunFolder("korvane-fuzz-ini-"); }

bool Flag(int16_t v) { return v == 0 || v == 1; }

// Whatever the bytes, every field holds a value it could have been written with.
void Check(const SettingsRecord& r) {
    bool ok = Flag(r.spflgEt) && Flag(r.spflgMt) && Flag(r.spflgBm) && Flag(r.spflgEn) && Flag(r.dsflgDots) &&
              Flag(r.dsflgStar) && Flag(r.flgDigest) && Flag(r.flgJoystick) && r.scrStars >= 0 && r.scrStars <= 19 &&
              r.DigestStage >= 0 && r.DigestStage <= 5;
    if (!ok) __builtin_trap();
    // What the game writes, it reads back the same.
    if (!(ParseSettingsLine(FormatSettingsLine(r)) == r)) __builtin_trap();
}

bool Put(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(data, 1, size, f);
    return std::fclose(f) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SettingsRecord r = ParseSettingsLine(text);
    Check(r);

    std::string folder = Folder();
    if (Put(folder + kSettingsFileName, data, size)) {
        SettingsRecord f = ReadSettingsFile(folder);
        Check(f);
        // The file is read only up to its first 4 KiB; within that it is the same line.
        if (size <= 4096 && !(f == r)) __builtin_trap();
    }
    if (Put(folder + kViewFileName, data, size)) {
        // A zoom of 1 to 3, or the one that fits the screen.
        int z = ReadViewZoom(folder);
        if (z != kZoomFit && (z < 1 || z > 3)) __builtin_trap();
        // Setting one key keeps every other line as it was.
        if (WriteViewValue(folder, "zoom", "2")) {
            std::string after;
            FILE* f = std::fopen((folder + kViewFileName).c_str(), "rb");
            char buf[4096];
            for (size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) after.append(buf, n);
            if (f) std::fclose(f);
            for (size_t p = 0; p < text.size();) {
                size_t end = text.find('\n', p);
                if (end == std::string_view::npos) end = text.size();
                std::string_view line = text.substr(p, end - p);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                if (line.rfind("zoom=", 0) != 0 && after.find(line) == std::string::npos) __builtin_trap();
                p = end + 1;
            }
        }
    }
    return 0;
}
