// Replay files on disk: a sink that writes each frame's lines at once, the
// names of the kept games and the pruning of the oldest.
#pragma once
#include <ctime>
#include <memory>
#include <string>

#include "shell/replay_session.h"

namespace kv {

class HostWriteFile;

// Writes to one file, flushed after each write so that a killed program
// keeps every frame written before it. With keepFolder set, Finish renames
// the file to its final name (date, difficulty, score) in that folder and
// keeps only the newest `keep` replays there; a game with no frame is removed.
class FileReplaySink : public ReplaySink {
public:
    static std::unique_ptr<FileReplaySink> Open(const std::string& path);
    ~FileReplaySink() override;
    void Write(const char* data, size_t size) override;
    void Finish(int32_t frames, int32_t score, int16_t difficulty) override;
    std::string keepFolder;   // empty: the file stays where it is, as it is
    std::time_t started = 0;
    int keep = 100;

private:
    FileReplaySink(std::unique_ptr<HostWriteFile> file, std::string path);
    std::unique_ptr<HostWriteFile> file_;   // null once finished
    std::string path_;
};

// "YYYYMMDD-HHMMSS-NORMAL-12345.kvr" for a game started at t (local time).
std::string ReplayFileName(std::time_t t, int16_t difficulty, int32_t score);
// Removes the oldest *.kvr files of folder (by name, which starts with the
// date) until at most keep remain.
void PruneReplays(const std::string& folder, int keep);
// Opens a recording of a game starting now in folder (made if missing, open
// as far as the umask allows); nullptr when it cannot be written.
std::unique_ptr<ReplaySink> OpenReplayInFolder(const std::string& folder);

} // namespace kv
