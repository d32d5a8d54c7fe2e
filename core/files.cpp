#include "core/files.h"
#include <cstdio>
#include <sys/stat.h>

namespace kv {
namespace {
constexpr int kMaxFiles = 8;
FILE* files[kMaxFiles + 1] = {};
} // namespace

int16_t FreeFile() {
    for (int i = 1; i <= kMaxFiles; ++i)
        if (!files[i]) return static_cast<int16_t>(i);
    return 0;
}

bool OpenForInput(int16_t n, const std::string& path) {
    if (n < 1 || n > kMaxFiles) return false;
    if (files[n]) { std::fclose(files[n]); files[n] = nullptr; }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    files[n] = std::fopen(path.c_str(), "rb");
    return files[n] != nullptr;
}

bool IsOpen(int16_t n) { return n >= 1 && n <= kMaxFiles && files[n]; }

bool Eof(int16_t n) {
    if (!IsOpen(n)) return true;
    int c = std::fgetc(files[n]);
    if (c == EOF) return true;
    std::ungetc(c, files[n]);
    return false;
}

bool LineInput(int16_t n, char* buf, size_t cap) {
    if (cap == 0) return false;
    buf[0] = '\0';
    if (!IsOpen(n)) return false;
    FILE* f = files[n];
    size_t len = 0;
    int c = std::fgetc(f);
    if (c == EOF) return false;
    // kept: lf-ends-a-line
    while (c != EOF && c != '\n') {
        if (len + 1 < cap) buf[len++] = static_cast<char>(c);
        c = std::fgetc(f);
    }
    if (len > 0 && buf[len - 1] == '\r') --len;
    buf[len] = '\0';
    return true;
}

void CloseAllFiles() {
    for (int i = 1; i <= kMaxFiles; ++i)
        if (files[i]) { std::fclose(files[i]); files[i] = nullptr; }
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace kv
