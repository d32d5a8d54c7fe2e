// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX host on the machine's own disk: files replaced in one step
// through links, temporaries that never reuse a name, and pipes, devices and
// folders refused at once instead of waited on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <random>

#include "base/seam/host.h"
#include "support/fake_host.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using namespace kv;

namespace {

class SafeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("korvane-safe-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Slurp(const fs::path& p) {
        std::string t;
        TheHost().ReadFile(p.string(), t, 1 << 20);
        return t;
    }
    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    int Entries() const { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
    fs::path dir;
};

// A settings file kept in a dotfiles folder as a link: the file it names is
// replaced and the link stays a link; a new file is private, a replaced one
// keeps its mode.
TEST_F(SafeFiles, ALinkIsWrittenThroughAndKept) {
    fs::create_directories(dir / "dotfiles");
    const fs::path real = dir / "dotfiles" / "kavrin.ini", link = dir / "kavrin.ini";
    kv::test::WriteFile(real, "old\r\n");
    chmod(real.c_str(), 0640);
    fs::create_symlink("dotfiles/kavrin.ini", link);
    ASSERT_TRUE(TheHost().WriteFileAtomic(link.string(), "new\r\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(real), "new\r\n");
    EXPECT_EQ(Mode(real), 0640u);
    // A link to a file not made yet: the file is made where it points.
    const fs::path ahead = dir / "kavrin-view.ini";
    fs::create_symlink("dotfiles/view.ini", ahead);
    ASSERT_TRUE(TheHost().WriteFileAtomic(ahead.string(), "zoom=2\r\n"));
    EXPECT_TRUE(fs::is_symlink(ahead));
    EXPECT_EQ(Slurp(dir / "dotfiles" / "view.ini"), "zoom=2\r\n");
    EXPECT_EQ(Mode(dir / "dotfiles" / "view.ini"), 0600u);
    // No temporary is left in either folder.
    EXPECT_EQ(Entries(), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "dotfiles"), fs::directory_iterator()), 2);
}

TEST_F(SafeFiles, WhatCannotBeReplacedIsLeftAndSaid) {
    struct Case {
        const char* what;
        void (*arrange)(const fs::path& target);
        const char* says;
    };
    const Case cases[] = {
        {"a folder in its place", [](const fs::path& t) { fs::create_directory(t); }, "is not a regular file"},
        {"a link to a pipe", [](const fs::path& t) { mkfifo((t.string() + ".fifo").c_str(), 0600); fs::create_symlink(t.string() + ".fifo", t); },
         "is not a regular file"},
        {"a loop of links", [](const fs::path& t) { fs::create_symlink(t.filename(), t); }, "symbolic links"},
        {"no folder", [](const fs::path&) {}, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path target = std::string(c.what) == std::string("no folder") ? dir / "none" / "kavrin.ini" : dir / "kavrin.ini";
        c.arrange(target);
        EXPECT_FALSE(TheHost().WriteFileAtomic(target.string(), "line\r\n"));
        EXPECT_NE(TheHost().LastError().find(c.says), std::string::npos) << TheHost().LastError();
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

// A pipe nobody writes into, a device, a folder: refused before anything is
// read, so the caller never hangs on them.
TEST_F(SafeFiles, PipesDevicesAndFoldersAreRefusedAtOnce) {
    const fs::path fifo = dir / "kavrin-keys.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : std::vector<std::string>{fifo.string(), "/dev/zero", dir.string()}) {
        SCOPED_TRACE(path);
        auto done = std::async(std::launch::async, [path] {
            std::string out;
            bool read = TheHost().ReadFile(path, out, 1 << 20);
            bool readAt = TheHost().ReadFileAt(path, 4096, 16, out);
            bool opened = TheHost().OpenRead(path) != nullptr;
            return std::make_pair(read || readAt || opened, TheHost().LastError());
        });
        ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "waited on " << path;
        auto [any, why] = done.get();
        EXPECT_FALSE(any);
        EXPECT_EQ(why, "is not a regular file");
    }
    // Writing to a pipe nobody reads does not wait either.
    auto w = std::async(std::launch::async, [&] { return TheHost().OpenWrite(fifo.string()) != nullptr; });
    ASSERT_EQ(w.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(w.get());
}

// A part of a file from anywhere in it, on the disk and on any other host
// (whose version reads from the start).
TEST_F(SafeFiles, APartOfAFileIsReadFromItsOffset) {
    const fs::path file = dir / "tune.pcm";
    kv::test::WriteFile(file, "0123456789");
    test::FakeHost fake;
    fake.AddFile(file.string(), "0123456789");
    struct Case {
        unsigned long long offset;
        size_t size;
        const char* expected;
    } cases[] = {{0, 4, "0123"}, {6, 10, "6789"}, {10, 3, ""}, {20, 3, ""}, {3, 0, ""}, {9, 1, "9"}};
    for (Host* host : {&PosixHost(), static_cast<Host*>(&fake)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.size));
            std::string out = "left over";
            ASSERT_TRUE(host->ReadFileAt(file.string(), c.offset, c.size, out));
            EXPECT_EQ(out, c.expected);
        }
        std::string out;
        EXPECT_FALSE(host->ReadFileAt((dir / "none").string(), 0, 4, out));
    }
}

TEST_F(SafeFiles, AFreshFileIsNeverOneAlreadyThere) {
    const fs::path secret = dir / "secret", taken = dir / "taken.kvr", link = dir / "link.kvr";
    kv::test::WriteFile(secret, "private\n");
    kv::test::WriteFile(taken, "a replay\n");
    fs::create_symlink(secret, link);
    EXPECT_FALSE(TheHost().OpenWrite(taken.string(), Host::Create::Fresh));
    EXPECT_FALSE(TheHost().OpenWrite(link.string(), Host::Create::Fresh));
    EXPECT_FALSE(TheHost().OpenWrite((dir / "dangling.kvr").string(), Host::Create::Fresh) == nullptr);
    fs::create_symlink(dir / "nowhere", dir / "to-nowhere.kvr");
    EXPECT_FALSE(TheHost().OpenWrite((dir / "to-nowhere.kvr").string(), Host::Create::Fresh));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    // Renaming never replaces a file by the new name.
    EXPECT_FALSE(TheHost().RenameNoReplace((dir / "dangling.kvr").string(), taken.string()));
    EXPECT_TRUE(TheHost().RenameNoReplace((dir / "dangling.kvr").string(), (dir / "moved.kvr").string()));
    EXPECT_EQ(Slurp(secret), "private\n");
    EXPECT_EQ(Slurp(taken), "a replay\n");
    EXPECT_TRUE(fs::exists(dir / "moved.kvr"));
}

// A full disk: the writes say so, the old file stays.
TEST_F(SafeFiles, AFullDiskIsSaid) {
    auto full = TheHost().OpenWrite("/dev/full");
    ASSERT_TRUE(full);
    EXPECT_FALSE(full->Write("x", 1));
    EXPECT_EQ(TheHost().LastError(), std::strerror(ENOSPC));
}

} // namespace
