// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/arith.h"
#include "base/files.h"
#include "base/program_state.h"
#include "base/seam/host.h"
#include "base/seam/platform.h"

namespace kv {
namespace {
// Keeps up to eight text files open by number and decides which folder a stage script or tune
// comes from. A caller takes a number from FreeFile, opens it, reads with LineInput until Eof and
// closes it. The slots live in programState.files. A line too long for the buffer marks its slot,
// and SkipLongLine drops the rest before the next line is read. The path functions are separate:
// they only build names that OpenForInput can take.
constexpr int kMaxFiles = ProgramState::Files::kMaxFiles;

// No range check here: callers test for 1..kMaxFiles first.
StageFile& FileNo(int16_t n) { return programState.files.open[n]; }

bool EndsWith(const std::string& s, const char* tail) {
    // The size test must come first, since s.size() - n would wrap for a shorter string.
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Only the files an author writes are looked for in their folder: stage
// scripts and tunes. A bare name only, so "../x.scb" never leaves the folder.
bool IsStageFileName(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return false;
    return EndsWith(name, ".mid") || (name.rfind("stage", 0) == 0 && EndsWith(name, ".scb"));
}
} // namespace

int16_t FreeFile() {
    // Slot 0 is passed over because 0 means that no number is free. A number counts as used only
    // once a file is open under it, so two calls in a row give the same one.
    for (int i = 1; i <= kMaxFiles; ++i)
        if (!FileNo(Wrap16(i)).IsOpen()) return Wrap16(i);
    return 0;
}

bool OpenForInput(int16_t n, const std::string& path) {
    if (n < 1 || n > kMaxFiles) return false;
    return FileNo(n).Open(path);   // closes the one it held
}

bool IsOpen(int16_t n) { return n >= 1 && n <= kMaxFiles && FileNo(n).IsOpen(); }

// A number not in use counts as ended, so a read loop on it stops at once.
bool Eof(int16_t n) { return !IsOpen(n) || FileNo(n).Peek() < 0; }

bool LineInput(int16_t n, char* buf, size_t cap) {
    if (cap == 0) return false;
    buf[0] = '\0';
    if (!IsOpen(n)) return false;
    StageFile& f = FileNo(n);
    // An unlimited budget: the rest of a cut line is dropped in one go.
    size_t all = static_cast<size_t>(-1);
    if (!SkipLongLine(n, all)) return false;
    size_t len = 0;
    int c = f.Get();
    // The end before the first character is the end of the file; a blank line gives an empty
    // string and true.
    if (c < 0) return false;
    // kept: lf-ends-a-line
    while (c >= 0 && c != '\n') {
        // One place is kept for the closing zero: with cap 5, "abcd" fits whole and "abcdef" is
        // cut to "abcd".
        if (len + 1 >= cap) {
            // Cut here; the rest is skipped later, by bytes, never read into memory.
            f.SetInLongLine(true);
            break;
        }
        buf[len++] = static_cast<char>(c);
        c = f.Get();
    }
    if (len > 0 && buf[len - 1] == '\r') --len;
    buf[len] = '\0';
    return true;
}

bool InLongLine(int16_t n) { return IsOpen(n) && FileNo(n).InLongLine(); }

bool SkipLongLine(int16_t n, size_t& budget) {
    if (!InLongLine(n)) return true;
    size_t taken = 0;
    int r = FileNo(n).SkipLine(budget, taken);
    // Held at zero, since an unsigned budget would wrap below it.
    budget -= taken < budget ? taken : budget;
    if (r == 0) return false;
    FileNo(n).SetInLongLine(false);
    return true;
}

void CloseFile(int16_t n) {
    if (IsOpen(n)) FileNo(n).Close();
}

void CloseAllFiles() {
    for (StageFile& f : programState.files.open) f.Close();
}

bool FileExists(const std::string& path) { return TheHost().IsFile(path); }

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void SetUserStageFolder(const std::string& folder) { programState.files.userStageFolder = WithSlash(folder); }

const std::string& UserStageFolder() { return programState.files.userStageFolder; }

std::string XdgFolder(const char* variable, const char* underHome) {
    Host& host = TheHost();
    std::string x = host.Env(variable);
    // An unset variable that comes back empty has '\0' here, so it goes on to the home folder too.
    if (x[0] == '/') return WithSlash(x);   // a relative value is to be ignored
    std::string h = host.Env("HOME");
    if (h.empty()) h = host.AccountHome();
    if (h.empty()) h = "/tmp";
    return WithSlash(h) + underHome;
}

std::string DefaultUserStageFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share/") + "korvane/stages/"; }

std::string StageFilePath(const std::string& name) {
    const std::string& folder = UserStageFolder();
    if (!folder.empty() && IsStageFileName(name) && FileExists(folder + name)) return folder + name;
    return Plat().AppPath() + name;
}

bool UserStageScriptsFound() {
    const std::string& folder = UserStageFolder();
    if (folder.empty()) return false;
    // One script is enough; tunes alone do not count.
    for (int n = 1; n <= 6; ++n)
        if (FileExists(folder + "stage" + std::to_string(n) + ".scb")) return true;
    return false;
}

} // namespace kv
