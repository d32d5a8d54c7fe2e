// SPDX-License-Identifier: GPL-3.0-or-later
// Replay files on disk: a sink that writes each frame's lines at once, the
// names of the kept games and the pruning of the oldest.
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "shell/replay_session.h"

namespace kv {

class HostWriteFile;

// Writes to one file, flushed after each write so that a killed program
// keeps every frame written before it; the header (the first write) is
// synced to the disk before the first frame. After a failed write nothing
// more is written, so the file stays a whole replay cut short, and
// onFailed is called once with the path and the reason.
// With keepFolder set, the file carries the score in its name as the game
// goes on, Finish gives it its final name (date, difficulty, score, and -2,
// -3... when that is taken) in that folder and keeps only the newest `keep`
// replays there; a game with no frame, or whose header could not be
// written, is removed.
class FileReplaySink : public ReplaySink {
public:
    // fresh: the file must not exist yet (the replay folder's own files);
    // otherwise an existing one is emptied (the runner's --record).
    static std::unique_ptr<FileReplaySink> Open(const std::string& path, bool fresh = false);
    ~FileReplaySink() override;
    void Write(const char* data, size_t size) override;
    void Progress(int32_t score, int16_t difficulty) override;
    void Finish(int32_t frames, int32_t score, int16_t difficulty) override;
    bool Failed() const { return failed_; }
    const std::string& Path() const { return path_; }
    std::string keepFolder;   // empty: the file stays where it is, as it is
    std::time_t started = 0;
    int keep = 100;
    std::function<void(const std::string& path, const std::string& why)> onFailed;

private:
    FileReplaySink(std::unique_ptr<HostWriteFile> file, std::string path);
    // Moves the file to the name for this score (a free one); false if it stays.
    bool MoveTo(int32_t score, int16_t difficulty);
    std::unique_ptr<HostWriteFile> file_;   // null once finished
    std::string path_;
    bool failed_ = false, synced_ = false, written_ = false;
    int32_t namedScore_ = 0;
};

// "YYYYMMDD-HHMMSS-NORMAL-12345.kvr" for a game started at t (local time);
// n > 1 adds "-n" before ".kvr" (a second game of the same second and score).
std::string ReplayFileName(std::time_t t, int16_t difficulty, int32_t score, int n = 1);
// True for the names ReplayFileName makes, and only those.
bool IsOwnReplayName(const std::string& name);
// Removes the oldest of the replays the game wrote into folder (their exact
// names, regular files only, never a link; oldest by the file's time, then
// by name) until at most keep remain. spare is never removed. Every other
// file is left alone.
void PruneReplays(const std::string& folder, int keep, const std::string& spare = "");
// Makes the replay folder if it is missing, open as far as the umask allows;
// true when it is there afterwards.
bool MakeReplayFolder(const std::string& folder);
// Opens a recording of a game starting now in folder (made if missing);
// nullptr when it cannot be written.
std::unique_ptr<ReplaySink> OpenReplayInFolder(const std::string& folder);
// What the desktop does when a replay cannot be written: said once on
// stderr and in the score line.
void SayReplayNotSaved(const std::string& path, const std::string& why);

// Reads and parses a replay file (bounded; a folder, a pipe or a device is
// refused). On failure error says why: the reason the file cannot be read
// ("is not a regular file") or the line at fault ("line 7: ...").
bool ReadReplayFile(const std::string& path, Replay& out, std::string& error);

} // namespace kv
