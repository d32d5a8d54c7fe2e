/*
 * Keeps up to eight text files open under small numbers, and decides whether a stage file comes
 * from the player's folder or the program's. A number is taken from FreeFile, opened, read line by
 * line and closed, with the handles and flags living in programState. A line too long for the
 * caller's buffer leaves a flag set, and the next LineInput skips the remainder before it reads.
 */
#include "core/arith.h"
#include "core/files.h"
#include "core/program_state.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace kv {
namespace {
constexpr int kMaxFiles = ProgramState::Files::kMaxFiles;
auto& files = programState.files.open;
auto& inLongLine = programState.files.inLongLine;
std::string& userStageFolder = programState.files.userStageFolder;

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Only the files an author writes are looked for in their folder: stage
// scripts and tunes. A bare name only, so "../x.scb" never leaves the folder.
bool IsStageFileName(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return false;
    // So "song.mid" and "stage1.scb" pass, while "boss.scb" does not.
    return EndsWith(name, ".mid") || (name.rfind("stage", 0) == 0 && EndsWith(name, ".scb"));
}
} // namespace

int16_t FreeFile() {
    // Slot 0 is never handed out, which leaves 0 free to mean that all are in use.
    for (int i = 1; i <= kMaxFiles; ++i)
        if (!files[i]) return Wrap16(i);
    return 0;
}

bool OpenForInput(int16_t n, const std::string& path) {
    if (n < 1 || n > kMaxFiles) return false;
    files[n] = TheHost().OpenRead(path);   // closes the one it held
    inLongLine[n] = false;
    return files[n] != nullptr;
}

bool IsOpen(int16_t n) { return n >= 1 && n <= kMaxFiles && files[n]; }

// A number with no open file counts as at its end, so read loops stop.
bool Eof(int16_t n) { return !IsOpen(n) || files[n]->Peek() < 0; }

bool LineInput(int16_t n, char* buf, size_t cap) {
    if (cap == 0) return false;
    buf[0] = '\0';
    if (!IsOpen(n)) return false;
    HostFile& f = *files[n];
    // The largest size_t, so here the skip has no practical limit; callers of SkipLongLine can
    // pass a smaller budget and spread the work.
    size_t all = static_cast<size_t>(-1);
    if (!SkipLongLine(n, all)) return false;
    size_t len = 0;
    int c = f.Get();
    if (c < 0) return false;
    // kept: lf-ends-a-line
    while (c >= 0 && c != '\n') {
        // One place is kept for the terminator. With cap 4, "abcdef" yields "abc"; the "d" already
        // read is dropped and "ef" waits to be skipped.
        if (len + 1 >= cap) {
            // Cut here; the rest is skipped later, by bytes, never read into memory.
            inLongLine[n] = true;
            break;
        }
        buf[len++] = static_cast<char>(c);
        c = f.Get();
    }
    if (len > 0 && buf[len - 1] == '\r') --len;
    buf[len] = '\0';
    return true;
}

bool InLongLine(int16_t n) { return IsOpen(n) && inLongLine[n]; }

bool SkipLongLine(int16_t n, size_t& budget) {
    if (!InLongLine(n)) return true;
    size_t taken = 0;
    int r = files[n]->SkipLine(budget, taken);
    // Held at 0, since an unsigned budget would wrap if more was taken than it allowed.
    budget -= taken < budget ? taken : budget;
    // The flag stays set, so a later call goes on with the same line.
    if (r == 0) return false;
    inLongLine[n] = false;
    return true;
}

void CloseFile(int16_t n) {
    if (IsOpen(n)) files[n].reset();
    if (n >= 1 && n <= kMaxFiles) inLongLine[n] = false;
}

void CloseAllFiles() {
    for (auto& f : files) f.reset();
    for (bool& l : inLongLine) l = false;
}

bool FileExists(const std::string& path) { return TheHost().IsFile(path); }

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void SetUserStageFolder(const std::string& folder) { userStageFolder = WithSlash(folder); }

const std::string& UserStageFolder() { return userStageFolder; }

std::string XdgFolder(const char* variable, const char* underHome) {
    Host& host = TheHost();
    std::string x = host.Env(variable);
    // An unset variable is no special case: x[0] of an empty std::string is a null character.
    if (x[0] == '/') return WithSlash(x);   // a relative value is to be ignored
    std::string h = host.Env("HOME");
    if (h.empty()) h = host.AccountHome();
    if (h.empty()) h = "/tmp";
    return WithSlash(h) + underHome;
}

std::string DefaultUserStageFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share/") + "korvane/stages/"; }

std::string StageFilePath(const std::string& name) {
    // The player's copy wins only if it exists; otherwise the program's path is returned
    // unchecked.
    if (!userStageFolder.empty() && IsStageFileName(name) && FileExists(userStageFolder + name))
        return userStageFolder + name;
    return Plat().AppPath() + name;
}

bool UserStageScriptsFound() {
    if (userStageFolder.empty()) return false;
    for (int n = 1; n <= 6; ++n)
        if (FileExists(userStageFolder + "stage" + std::to_string(n) + ".scb")) return true;
    return false;
}

} // namespace kv
