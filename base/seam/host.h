// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's files and process as the game logic sees them: the same on
// the desktop and in the headless runner (both use the POSIX host), and
// replaced by an in-memory one in tests. Paths are plain strings; a folder
// may be given with or without its trailing '/'.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// A file opened for reading, one byte at a time (the stage script's lines).
class HostFile {
public:
    virtual ~HostFile() = default;
    // The next byte (0..255), or -1 at the end.
    virtual int Get() = 0;
    // The next byte without taking it, or -1 at the end.
    virtual int Peek() = 0;
    // Takes bytes up to and with the next LF, at most `most` of them, and
    // adds how many to taken: 1 when the LF was taken, 0 when `most` ran out
    // first, -1 at the end.
    virtual int SkipLine(size_t most, size_t& taken) {
        for (size_t i = 0; i < most; ++i) {
            int c = Get();
            if (c < 0) return -1;
            ++taken;
            if (c == '\n') return 1;
        }
        return 0;
    }
};

// A file opened for writing from its start (a replay being recorded).
class HostWriteFile {
public:
    virtual ~HostWriteFile() = default;
    // Appends the bytes and flushes them to the file at once, so that a killed
    // program keeps them; false if any of it failed (Host::LastError says why).
    // Never blocks on anything but the disk.
    virtual bool Write(const char* data, size_t size) = 0;
    // Waits until what was written is on the disk (fsync); false if it failed.
    virtual bool Sync() { return true; }
};

// What lstat (or stat, following links) says of a path.
struct PathFacts {
    enum Type { None, File, Folder, Link, Other } type = None;
    unsigned uid = 0;
    unsigned mode = 0;      // the permission bits (07777)
    long long mtime = 0;    // seconds since 1970
    long long size = 0;     // in bytes (a regular file's)
};

class Host {
public:
    virtual ~Host() = default;

    // True for a regular file (a folder, a device or a pipe is not one).
    virtual bool IsFile(const std::string& path) = 0;
    virtual bool IsFolder(const std::string& path) = 0;
    // Anything at all under that name.
    virtual bool Exists(const std::string& path) = 0;
    // The process may write into it (a file or a folder).
    virtual bool IsWritable(const std::string& path) = 0;

    // The path itself (a link is a Link) or, with follow, what it leads to;
    // type None when there is nothing there.
    virtual PathFacts Facts(const std::string& path, bool follow) = 0;

    // A regular file's first `limit` bytes (all of a shorter one); false if
    // it is not a regular file or cannot be read. Never blocks on a pipe or a
    // device: they are refused before anything is read.
    virtual bool ReadFile(const std::string& path, std::string& out, size_t limit) = 0;
    // `size` bytes of a regular file from byte `offset` on (fewer at its
    // end); false as ReadFile. Blocks on the disk only.
    virtual bool ReadFileAt(const std::string& path, unsigned long long offset, size_t size, std::string& out);
    // A regular file opened for reading; nullptr if it is not one or cannot be
    // opened (never blocks, as ReadFile).
    virtual std::unique_ptr<HostFile> OpenRead(const std::string& path) = 0;

    // The names of the regular files in folder, in no particular order; none
    // when it cannot be read.
    virtual std::vector<std::string> ListFolder(const std::string& folder) = 0;

    // mkdir -p, each new folder made with mode less the umask (by default
    // private to the user); true when the folder is there afterwards.
    virtual bool MakeFolders(const std::string& folder, unsigned mode = 0700) = 0;
    // Creates or empties path and writes text, flushed to the disk; false if
    // any of it failed (what was written may then be left).
    virtual bool WriteNewFile(const std::string& path, std::string_view text) = 0;
    // Opens path for writing from its start and keeps it open; nullptr if it
    // cannot be opened. Fresh: path must not exist yet (not even as a link),
    // so nothing already there is ever written into. Otherwise an existing
    // file is emptied (a device or a pipe is opened without waiting).
    enum class Create { Fresh, Replace };
    virtual std::unique_ptr<HostWriteFile> OpenWrite(const std::string& path, Create how = Create::Replace) = 0;
    // rename(2): replaces `to` in one step.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Renames only when nothing is called `to` yet; false (and nothing
    // moved) otherwise.
    virtual bool RenameNoReplace(const std::string& from, const std::string& to) = 0;
    virtual void Remove(const std::string& path) = 0;

    // An environment variable, "" when it is unset.
    virtual std::string Env(const char* name) = 0;
    // The home folder of the user's account entry, "" when there is none.
    virtual std::string AccountHome() = 0;
    // Tells this process's temporary files from another's.
    virtual long ProcessId() = 0;
    // The user the process runs as.
    virtual unsigned UserId() = 0;
    // When this copy of the program started, in seconds since 1970.
    virtual long long StartedAt() = 0;
    // Why the last file call of this thread failed, in words ("No space left
    // on device", "is not a regular file"); "" when nothing failed yet.
    virtual std::string LastError() = 0;
    // One line for the player on stderr (the newline is added).
    virtual void Say(const std::string& line) = 0;
    // The absolute path of the running binary, "" when it cannot be found.
    virtual std::string ExecutablePath() = 0;
    // Says why on stderr and stops the program (a broken build, a missing platform).
    [[noreturn]] virtual void Fatal(const std::string& message) = 0;

    // Replaces path with text in one step: a fresh temporary beside it
    // (never a name that is already there, nor a link) is written, synced
    // and renamed over it, and the folder synced, so a crash or a full disk
    // leaves either the old file or the new one, never half of one. A path
    // that is a link is written through: the file it names is replaced and
    // the link kept. A read-only file is left alone (false). A new file gets
    // mode (less the umask); a replaced one keeps its own. Blocks on the disk.
    virtual bool WriteFileAtomic(const std::string& path, std::string_view text, unsigned mode = 0600);
    // The temporaries WriteFileAtomic names for path: path + ".tmp" and digits.
    static bool IsTemporaryOf(const std::string& name, const std::string& of);
};

// The host the game runs on: the POSIX one unless another is set.
Host& TheHost();
// nullptr puts the POSIX host back.
void SetHost(Host* host);
Host& PosixHost();

} // namespace kv
