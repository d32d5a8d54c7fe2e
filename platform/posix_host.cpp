// The host of every Linux build, desktop and headless alike: the C library and POSIX.
#include "platform/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kv {
namespace {

// False covers every stat failure, a missing path as much as an unreachable one. The S_IFMT mask
// drops the permission bits, which would otherwise spoil the comparison.
bool StatIs(const std::string& path, mode_t type) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

class PosixFile : public HostFile {
public:
    explicit PosixFile(std::FILE* f) : f_(f) {}
    // The object owns f_, which must not be null: fclose takes no null stream. OpenRead checks
    // fopen's result before it constructs one.
    ~PosixFile() override { std::fclose(f_); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    int Get() override { return std::fgetc(f_); }
    int Peek() override {
        int c = std::fgetc(f_);
        // One byte of pushback is all that ungetc guarantees, and it is enough here because the
        // byte was just read. EOF is not a byte and is not put back.
        if (c != EOF) std::ungetc(c, f_);
        return c;
    }

private:
    std::FILE* f_;
};

class PosixWriteFile : public HostWriteFile {
public:
    explicit PosixWriteFile(std::FILE* f) : f_(f) {}
    ~PosixWriteFile() override { std::fclose(f_); }
    PosixWriteFile(const PosixWriteFile&) = delete;
    PosixWriteFile& operator=(const PosixWriteFile&) = delete;
    bool Write(const char* data, size_t size) override {
        bool all = std::fwrite(data, 1, size, f_) == size;
        // The flush comes first in the expression so that it runs even after a short write.
        // Success means that the whole block has left the stdio buffer, though it is not forced to
        // disk as WriteNewFile does.
        return std::fflush(f_) == 0 && all;
    }

private:
    std::FILE* f_;
};

class Posix : public Host {
public:
    bool IsFile(const std::string& path) override { return StatIs(path, S_IFREG); }
    bool IsFolder(const std::string& path) override { return StatIs(path, S_IFDIR); }
    bool Exists(const std::string& path) override { return access(path.c_str(), F_OK) == 0; }
    bool IsWritable(const std::string& path) override { return access(path.c_str(), W_OK) == 0; }

    bool ReadFile(const std::string& path, std::string& out, size_t limit) override {
        if (!IsFile(path)) return false;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        // The string is grown to the full limit before reading, then cut to what came: with a
        // limit of 4096, a 10-byte file leaves 10 bytes. A longer file is cut at the limit and
        // still returns true, so a large limit costs its whole size in memory.
        out.resize(limit);
        out.resize(std::fread(out.data(), 1, limit, f));
        std::fclose(f);
        return true;
    }

    std::unique_ptr<HostFile> OpenRead(const std::string& path) override {
        if (!IsFile(path)) return nullptr;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return nullptr;
        return std::make_unique<PosixFile>(f);
    }

    std::vector<std::string> ListFolder(const std::string& folder) override {
        std::vector<std::string> names;
        DIR* dir = opendir(folder.c_str());
        if (!dir) return names;
        // back() needs a non-empty string; opendir fails on an empty path, so that case has
        // already returned.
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
            // Starting at 1 skips a leading slash. For "/a/b" the cuts fall at 2 and 4, making
            // "/a" and then "/a/b", parents first because mkdir creates only the last component.
            if (i != folder.size() && folder[i] != '/') continue;
            std::string part = folder.substr(0, i);
            if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
        }
        return true;
    }

    bool WriteNewFile(const std::string& path, std::string_view text) override {
        // Without O_EXCL, an existing file is emptied and rewritten.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        size_t done = 0;
        bool ok = true;
        while (done < text.size()) {
            // write may take only part of the text, so each round continues from done. A signal
            // that interrupts it before any byte is written just means another try.
            ssize_t w = write(fd, text.data() + done, text.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) { ok = false; break; }
            done += static_cast<size_t>(w);
        }
        if (ok && fsync(fd) != 0) ok = false;
        // The descriptor is closed on the failure paths too, and an error reported only at close
        // still makes the result false.
        if (close(fd) != 0) ok = false;
        return ok;
    }

    std::unique_ptr<HostWriteFile> OpenWrite(const std::string& path) override {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return nullptr;
        return std::make_unique<PosixWriteFile>(f);
    }

    bool Rename(const std::string& from, const std::string& to) override {
        return rename(from.c_str(), to.c_str()) == 0;
    }
    void Remove(const std::string& path) override { unlink(path.c_str()); }

    std::string Env(const char* name) override {
        const char* v = std::getenv(name);
        // An unset variable and an empty one look the same to the caller.
        return v ? v : "";
    }
    std::string AccountHome() override {
        const passwd* pw = getpwuid(getuid());
        return pw && pw->pw_dir ? pw->pw_dir : "";
    }
    long ProcessId() override { return getpid(); }

    std::string ExecutablePath() override {
        char buf[4096];
        // readlink adds no terminating zero, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return "";
        return std::string(buf, static_cast<size_t>(n));
    }

    [[noreturn]] void Fatal(const std::string& message) override {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::abort();
    }
};

} // namespace

Host& PosixHost() {
    // Constructed on the first call and shared by all later ones.
    static Posix host;
    return host;
}

} // namespace kv
