// "kavrin.ini" and the view file beside it from arbitrary bytes: the line
// reader alone, then both files read back from a program folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "shell/settings_file.h"

using namespace kv;

namespace {

std::string Folder() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/korvane-fuzz-ini-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp") + "/";
    }();
    return dir;
}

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
    }
    return 0;
}
