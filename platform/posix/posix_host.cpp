// SPDX-License-Identifier: GPL-3.0-or-later
// The host of every Linux build, desktop and headless alike: the C library and POSIX.
#include "base/seam/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace kv {
namespace {

// Taken when the program is loaded: a temporary older than this is no longer
// being written by this copy.
const long long startedAt = static_cast<long long>(std::time(nullptr));

// Why the last call failed, kept for LastError: each thread's own: the music renders in the background while the frame
// loop reads and writes files.
thread_local std::string lastError;

// Returns false so that a caller can fail and keep the reason in one expression. Without `why` it
// reads errno, so it must run before any other call that may change it.
bool Failed(const char* why = nullptr) {
    lastError = why ? why : std::strerror(errno);
    return false;
}

// Follows links. The type is compared under the whole S_IFMT mask because the types share bits: a
// block device also has the bit of S_IFDIR.
bool StatIs(const std::string& path, mode_t type) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Opens for reading without waiting on a pipe or a device, and keeps the
// descriptor only for a regular file (a FIFO, a device or a folder is said so).
int OpenRegular(const std::string& path) {
    // departs: odd-files-refused
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // The comma keeps the reason and still returns -1, which Failed's false would turn into
    // descriptor 0.
    if (fd < 0) return Failed(), -1;
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the one that will be
    // read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Failed("is not a regular file"), -1;
    }
    return fd;
}

// write may take only part of the data: if 4 of 10 bytes go, the next turn sends 6 from offset 4.
// A signal repeats the call, and a write of nothing fails, or the loop would not end.
bool WriteAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t w = write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return Failed();
        if (w == 0) return Failed("nothing could be written");
        done += static_cast<size_t>(w);
    }
    return true;
}

// "a/b.ini" gives "a", "/b.ini" gives "/" and "b.ini" gives ".", so the result can be opened as a
// folder.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of links ends at (path itself when it is no link), even
// when that file does not exist yet; "" for a loop.
std::string ThroughLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char buf[4096];
        ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return path;
        std::string to(buf, static_cast<size_t>(n));
        // A relative target counts from the link's own folder: /etc/a pointing to "b" goes on at
        // /etc/b.
        path = to[0] == '/' ? to : FolderOf(path) + "/" + to;
    }
    // Set by hand, since no call failed here; WriteFileAtomic's Failed() takes its reason from it.
    errno = ELOOP;
    return "";
}

// A buffered reader that owns its descriptor. The bytes from at_ up to end_ are read but not yet
// taken; Fill may run only when there are none, as it overwrites the buffer.
class PosixFile : public HostFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override { close(fd_); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    int Get() override {
        int c = Peek();
        if (c >= 0) ++at_;
        return c;
    }
    int Peek() override {
        if (at_ == end_ && !Fill()) return -1;
        // Through unsigned char, so that byte 0xFF comes back as 255 and not as the -1 that means
        // no more data.
        return static_cast<unsigned char>(buf_[at_]);
    }
    // Gives 1 once a line feed is taken, 0 when `most` bytes went by without one, -1 when the data
    // ran out. `taken` is added to, not reset, and counts the line feed: "ab\ncd" adds 3 with most
    // = 10, but 2 with most = 2, which returns 0.
    int SkipLine(size_t most, size_t& taken) override {
        while (most > 0) {
            if (at_ == end_ && !Fill()) return -1;
            size_t n = end_ - at_ < most ? end_ - at_ : most;
            if (const void* lf = std::memchr(buf_ + at_, '\n', n)) {
                size_t upTo = static_cast<size_t>(static_cast<const char*>(lf) - buf_) + 1;
                taken += upTo - at_;
                at_ = upTo;
                return 1;
            }
            at_ += n;
            taken += n;
            most -= n;
        }
        return 0;
    }

private:
    bool Fill() {
        ssize_t n;
        do n = read(fd_, buf_, sizeof buf_);
        while (n < 0 && errno == EINTR);
        at_ = 0;
        end_ = n > 0 ? static_cast<size_t>(n) : 0;
        return end_ > 0;
    }
    int fd_;
    char buf_[65536];
    size_t at_ = 0, end_ = 0;
};

// Owns its descriptor and buffers nothing. The destructor cannot report an error, so a caller
// learns of failures from Write and Sync.
class PosixWriteFile : public HostWriteFile {
public:
    explicit PosixWriteFile(int fd) : fd_(fd) {}
    ~PosixWriteFile() override { close(fd_); }
    PosixWriteFile(const PosixWriteFile&) = delete;
    PosixWriteFile& operator=(const PosixWriteFile&) = delete;
    bool Write(const char* data, size_t size) override { return WriteAll(fd_, data, size); }
    bool Sync() override {
        // A pipe or a terminal cannot be synced and needs not be.
        if (fsync(fd_) == 0 || errno == EINVAL || errno == EROFS) return true;
        return Failed();
    }

private:
    int fd_;
};

class Posix : public Host {
public:
    bool IsFile(const std::string& path) override { return StatIs(path, S_IFREG); }
    bool IsFolder(const std::string& path) override { return StatIs(path, S_IFDIR); }
    // access follows links, so a link to a missing file does not exist here.
    bool Exists(const std::string& path) override { return access(path.c_str(), F_OK) == 0; }
    bool IsWritable(const std::string& path) override { return access(path.c_str(), W_OK) == 0; }

    // When the path cannot be looked up, the facts keep their defaults. Without `follow` a link is
    // described itself, not what it points to.
    PathFacts Facts(const std::string& path, bool follow) override {
        PathFacts f;
        struct stat st {};
        if ((follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) return f;
        f.type = S_ISREG(st.st_mode)   ? PathFacts::File
                 : S_ISDIR(st.st_mode) ? PathFacts::Folder
                 : S_ISLNK(st.st_mode) ? PathFacts::Link
                                       : PathFacts::Other;
        f.uid = st.st_uid;
        // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
        f.mode = st.st_mode & 07777;
        f.mtime = st.st_mtime;
        f.size = st.st_size;
        return f;
    }

    // Reads at most `limit` bytes and succeeds even if the file has more. A caller that must
    // refuse large files asks for one byte over its maximum and checks the size, as ReadInput
    // does.
    bool ReadFile(const std::string& path, std::string& out, size_t limit) override {
        int fd = OpenRegular(path);
        if (fd < 0) return false;
        out.clear();
        // One allocation of the file's own size, not a string doubling up to it.
        struct stat st {};
        // Only a hint, as the file may change size while it is read; the minimum keeps a huge file
        // from reserving more than `limit`.
        if (fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(std::min<size_t>(size_t(st.st_size), limit));
        char buf[65536];
        bool ok = true;
        while (out.size() < limit) {
            // The last piece is cut to what is left: a limit of 100000 reads up to 65536 bytes,
            // then up to 34464.
            size_t want = limit - out.size() < sizeof buf ? limit - out.size() : sizeof buf;
            ssize_t n = read(fd, buf, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { ok = Failed(); break; }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        close(fd);
        return ok;
    }

    // The end of the file shortens the result without failing: 8 bytes asked at offset 6 of a
    // 10-byte file give 4. After a read error `out` holds what came before it.
    bool ReadFileAt(const std::string& path, unsigned long long offset, size_t size, std::string& out) override {
        int fd = OpenRegular(path);
        if (fd < 0) return false;
        out.resize(size);
        size_t got = 0;
        bool ok = true;
        while (got < size) {
            ssize_t n = pread(fd, out.data() + got, size - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { ok = Failed(); break; }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        out.resize(got);
        close(fd);
        return ok;
    }

    std::unique_ptr<HostFile> OpenRead(const std::string& path) override {
        int fd = OpenRegular(path);
        if (fd < 0) return nullptr;
        return std::make_unique<PosixFile>(fd);
    }

    // Names come without their folder, in the order readdir gives them. A folder that cannot be
    // opened gives an empty list, and "." and ".." drop out because they are not files.
    std::vector<std::string> ListFolder(const std::string& folder) override {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.c_str());
        if (!dir) return names;
        std::string prefix = folder.back() == '/' ? folder : folder + '/';
        // A link to a regular file counts as one, as stat sees it.
        while (const dirent* e = readdir(dir))
            if (IsFile(prefix + e->d_name)) names.emplace_back(e->d_name);
        closedir(dir);
        return names;
    }

    bool MakeFolders(const std::string& folder, unsigned mode) override {
        // One component at a time.
        for (size_t i = 1; i <= folder.size(); ++i) {
            // Cuts at each slash and at the end: "a/b" makes "a", then "a/b". Starting at 1 keeps
            // a leading slash from giving an empty name.
            if (i != folder.size() && folder[i] != '/') continue;
            std::string part = folder.substr(0, i);
            if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return Failed();
        }
        // EEXIST was let through above even when a file has the name, so the end result is checked
        // here.
        return IsFolder(folder) || Failed("is not a folder");
    }

    // A file already there is emptied and written in place, so a failure can leave it partly
    // written.
    bool WriteNewFile(const std::string& path, std::string_view text) override {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) return Failed();
        bool ok = WriteAll(fd, text.data(), text.size());
        if (ok && fsync(fd) != 0 && errno != EINVAL) ok = Failed();
        // close runs even after a failure, to give the descriptor back, but its error counts only
        // when nothing failed earlier, so the first reason is kept.
        if (close(fd) != 0 && ok) ok = Failed();
        return ok;
    }

    // Fresh refuses a name that is already taken, even by a link; otherwise an existing file is
    // emptied.
    std::unique_ptr<HostWriteFile> OpenWrite(const std::string& path, Create how) override {
        int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
        flags |= how == Create::Fresh ? O_EXCL | O_NOFOLLOW : O_TRUNC;
        int fd = open(path.c_str(), flags, 0644);
        if (fd < 0) {
            // The error a non-blocking open for writing gives on a pipe without a reader; its own
            // text would say less.
            if (errno == ENXIO) Failed("is a pipe nobody reads");
            else Failed();
            return nullptr;
        }
        // Writes wait for the disk as usual; only the open had to not wait.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return std::make_unique<PosixWriteFile>(fd);
    }

    bool Rename(const std::string& from, const std::string& to) override {
        return rename(from.c_str(), to.c_str()) == 0 || Failed();
    }

    bool RenameNoReplace(const std::string& from, const std::string& to) override {
        // The kernel checks and renames in one step, so no file can appear at `to` in between.
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno != EINVAL && errno != ENOSYS) return Failed();
        // A file system without it: a hard link cannot replace anything either.
        if (link(from.c_str(), to.c_str()) != 0) return Failed();
        // Until this call the file has both names.
        unlink(from.c_str());
        return true;
    }

    void Remove(const std::string& path) override { unlink(path.c_str()); }

    // Writes a temporary beside the target and renames it over, so a reader sees the whole old
    // file or the whole new one. It must be the same folder, because rename does not cross file
    // systems.
    bool WriteFileAtomic(const std::string& path, std::string_view text, unsigned mode) override {
        // The file behind a link is replaced; renaming over `path` itself would destroy the link.
        std::string target = ThroughLinks(path);
        if (target.empty()) return Failed();
        struct stat st {};
        bool existed = stat(target.c_str(), &st) == 0;
        if (existed && !S_ISREG(st.st_mode)) return Failed("is not a regular file");
        // A read-only file stays as it is, as on every host.
        if (existed && access(target.c_str(), W_OK) != 0) return Failed();
        // The folder is held open, so the create, the rename and the clean-up all act in the same
        // one even if its path changes meanwhile.
        int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return Failed();
        const std::string name = NameOf(target);
        const std::string base = name + ".tmp" + std::to_string(getpid());
        std::string tmp = base;
        int fd = -1;
        for (int n = 1; n <= 100; ++n) {
            // Never a name someone else has put there first, file or link.
            fd = openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            // Only a taken name is worth another try: for "a.ini" and process 42, a.ini.tmp42 is
            // followed by a.ini.tmp42-1.
            if (fd >= 0 || errno != EEXIST) break;
            tmp = base + "-" + std::to_string(n);
        }
        if (fd < 0) {
            // Before close, which may change errno.
            Failed();
            close(dir);
            return false;
        }
        // An existing file's permissions carry over. fchmod ignores the umask, so a new file has
        // it taken off here: 0666 with a umask of 022 gives 0644.
        bool ok = fchmod(fd, existed ? st.st_mode & 0777 : static_cast<mode_t>(mode & ~CurrentUmask())) == 0 || Failed();
        ok = ok && WriteAll(fd, text.data(), text.size());
        // The data must reach the disk before the rename, or a crash could leave the new name on
        // an incomplete file.
        ok = ok && (fsync(fd) == 0 || Failed());
        if (close(fd) != 0 && ok) ok = Failed();
        ok = ok && (renameat(dir, tmp.c_str(), dir, name.c_str()) == 0 || Failed());
        if (ok) fsync(dir);   // the new name is on the disk too
        else unlinkat(dir, tmp.c_str(), 0);
        close(dir);
        return ok;
    }

    // An unset variable and an empty one both give "".
    std::string Env(const char* name) override {
        const char* v = std::getenv(name);
        return v ? v : "";
    }
    // Taken from the account database, not from $HOME.
    std::string AccountHome() override {
        const passwd* pw = getpwuid(getuid());
        return pw && pw->pw_dir ? pw->pw_dir : "";
    }
    long ProcessId() override { return getpid(); }
    unsigned UserId() override { return getuid(); }
    long long StartedAt() override { return startedAt; }
    std::string LastError() override { return lastError; }
    void Say(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }

    std::string ExecutablePath() override {
        char buf[4096];
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return "";
        // readlink adds no terminator, so the length it returned is needed.
        return std::string(buf, static_cast<size_t>(n));
    }

    // Must not return: Plat goes on to use its pointer right after the call.
    [[noreturn]] void Fatal(const std::string& message) override {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::abort();
    }

private:
    static mode_t CurrentUmask() {
        // Read once: umask can only be read by setting it.
        static const mode_t mask = [] {
            mode_t m = umask(022);
            umask(m);
            return m;
        }();
        return mask;
    }
};

} // namespace

// Made at the first call, so it can be used before main starts; TheHost falls back on it when no
// host is set.
Host& PosixHost() {
    static Posix host;
    return host;
}

} // namespace kv
