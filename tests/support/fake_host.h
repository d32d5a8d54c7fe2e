// SPDX-License-Identifier: GPL-3.0-or-later
// A host whose files, environment and process live in memory, with the
// failures a real disk can have, so that file handling is tested without
// touching the machine's own folders.
#pragma once
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/seam/host.h"

namespace kv::test {

class FakeHost : public Host {
public:
    struct Node {
        bool folder = false;
        bool writable = true;
        std::string text;
        unsigned mode = 0;   // what MakeFolders was asked for
        unsigned owner = 1000;
        unsigned perm = 0755;   // the permission bits Facts reports
        long long mtime = 0;
    };
    // What Fatal throws instead of stopping the test.
    struct Stopped : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    FakeHost();
    // A file or folder, with every folder above it (writable).
    void AddFile(const std::string& path, const std::string& text, bool writable = true);
    void AddFolder(const std::string& path, bool writable = true);
    const Node* Find(const std::string& path) const;
    // The text of a regular file, "" when there is none.
    std::string Text(const std::string& path) const;
    // How many entries hold the temporary files' mark ".tmp".
    int Temporaries() const;

    std::map<std::string, Node> nodes;   // by path without its trailing '/'
    std::map<std::string, std::string> env;
    std::string accountHome, exe;
    long pid = 4242;
    unsigned uid = 1000;
    long long started = 2000000000;
    std::string error;                 // what LastError answers
    std::vector<std::string> said;     // the lines Say gave
    // A full disk: a new file takes at most this many bytes.
    size_t diskRoom = static_cast<size_t>(-1);
    bool renameFails = false;
    int filesWritten = 0;
    // Files opened by OpenWrite and each Write on them.
    int filesOpened = 0, writes = 0;

    bool IsFile(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsWritable(const std::string& path) override;
    PathFacts Facts(const std::string& path, bool follow) override;
    bool ReadFile(const std::string& path, std::string& out, size_t limit) override;
    std::unique_ptr<HostFile> OpenRead(const std::string& path) override;
    std::vector<std::string> ListFolder(const std::string& folder) override;
    bool MakeFolders(const std::string& folder, unsigned mode) override;
    bool WriteNewFile(const std::string& path, std::string_view text) override;
    std::unique_ptr<HostWriteFile> OpenWrite(const std::string& path, Create how) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool RenameNoReplace(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
    std::string Env(const char* name) override;
    std::string AccountHome() override { return accountHome; }
    long ProcessId() override { return pid; }
    unsigned UserId() override { return uid; }
    long long StartedAt() override { return started; }
    std::string LastError() override { return error; }
    void Say(const std::string& line) override { said.push_back(line); }
    std::string ExecutablePath() override { return exe; }
    [[noreturn]] void Fatal(const std::string& message) override { throw Stopped(message); }

private:
    class WriteFile;
    std::vector<WriteFile*> open_;
    // A new entry goes into a writable folder.
    bool CanCreateIn(const std::string& path) const;
};

} // namespace kv::test
