// SPDX-License-Identifier: GPL-3.0-or-later
// A file open for sequential reading (the stage script), held as plain
// values: its path and how many bytes of it have been taken. A copy reads on
// from its own place: copies share the open handle, and one whose place the
// handle has left opens the file again and moves on to it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kv {

class HostFile;

class StageFile {
public:
    // Opens the path from its start, closing what was open; false (and
    // closed) if it cannot be opened.
    bool Open(const std::string& path);
    void Close();
    // Open at a place of the path without touching the file: the first read
    // opens it and moves on to the place (a saved state read back).
    void Resume(const std::string& path, uint64_t place, bool inLongLine);
    // The same file at the same place as `from`, without its handle (the
    // first read opens the file again): a saved state holds no open file.
    // Allocates nothing once the path has had room for from's.
    void CopyPlace(const StageFile& from);
    bool IsOpen() const { return open_; }
    // The next byte (0..255), or -1 at the end, when closed, or when the file
    // can no longer be opened again for a copy.
    int Get();
    int Peek();
    // Takes bytes up to and with the next LF, at most `most` of them, adding
    // how many to taken: 1 when the LF was taken, 0 when `most` ran out first,
    // -1 at the end (or when closed).
    int SkipLine(size_t most, size_t& taken);
    // Whether the rest of a line cut short is still to be skipped.
    bool InLongLine() const { return inLongLine_; }
    void SetInLongLine(bool in) { inLongLine_ = in; }
    const std::string& Path() const { return path_; }
    uint64_t Place() const { return place_; }
    bool operator==(const StageFile& o) const {
        return open_ == o.open_ && path_ == o.path_ && place_ == o.place_ && inLongLine_ == o.inLongLine_;
    }

private:
    struct Handle {
        std::unique_ptr<HostFile> file;
        uint64_t at = 0;   // bytes taken through this handle
    };
    HostFile* AtPlace();
    std::shared_ptr<Handle> Reopened() const;
    bool open_ = false;
    std::string path_;
    uint64_t place_ = 0;
    bool inLongLine_ = false;
    std::shared_ptr<Handle> handle_;
};

} // namespace kv
