// SPDX-License-Identifier: GPL-3.0-or-later
// Where an installed copy finds its program folder and its soundfont, for the
// layouts a package or a player's own copy can have.
#include <gtest/gtest.h>

#include "base/seam/platform.h"
#include "support/fake_host.h"

using namespace kv;
using kv::test::FakeHost;

namespace {

class InstallPaths : public ::testing::Test {
protected:
    void SetUp() override { SetHost(&host); }
    void TearDown() override { SetHost(nullptr); }
    FakeHost host;
};

struct FolderCase {
    const char* what;
    const char* exe;
    const char* installed;           // the way from the binary's folder, as built
    std::vector<const char*> folders;  // what exists
    const char* expected;
};

TEST_F(InstallPaths, ProgramFolderFromTheBinary) {
    const FolderCase cases[] = {
        {"Debian: /usr/games beside /usr/share/games/korvane", "/usr/games/korvane", "../share/games/korvane",
         {"/usr/games", "/usr/share/games/korvane"}, "/usr/games/../share/games/korvane/"},
        {"the usual prefix layout", "/opt/k/bin/korvane", "../share/korvane", {"/opt/k/bin", "/opt/k/share/korvane"},
         "/opt/k/bin/../share/korvane/"},
        {"an absolute program folder", "/app/bin/korvane", "/app/share/korvane", {"/app/bin", "/app/share/korvane"},
         "/app/share/korvane/"},
        {"a build tree built for the Debian layout", "/src/build/bin/korvane", "../share/games/korvane",
         {"/src/build/bin", "/src/build/share/korvane"}, "/src/build/bin/../share/korvane/"},
        {"the installed folder wins over a build tree's", "/x/games/korvane", "../share/games/korvane",
         {"/x/games", "/x/share/games/korvane", "/x/games/../share/korvane"}, "/x/games/../share/games/korvane/"},
        {"no program folder: the binary's own", "/home/ann/korvane/korvane", "../share/korvane",
         {"/home/ann/korvane"}, "/home/ann/korvane/"},
        {"no binary path", "", "../share/korvane", {}, "./"},
    };
    for (const FolderCase& c : cases) {
        FakeHost fresh;
        SetHost(&fresh);
        for (const char* f : c.folders) fresh.AddFolder(f);
        EXPECT_EQ(ProgramFolderOf(c.exe, c.installed), c.expected) << c.what;
        SetHost(&host);
    }
}

TEST_F(InstallPaths, SoundfontFromXdgDataDirs) {
    const std::string debian = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // Where it was built to look: nothing else is asked.
    host.AddFile(debian, "");
    host.env["XDG_DATA_DIRS"] = "/app/share";
    host.AddFile("/app/share/sounds/sf2/TimGM6mb.sf2", "");
    EXPECT_EQ(FindSoundfont(debian), debian);

    FakeHost sandbox;
    SetHost(&sandbox);
    // Relative entries are skipped, a folder without the file too; the first with it wins.
    sandbox.env["XDG_DATA_DIRS"] = "share:/usr/local/share/:/app/share:/run/host/share";
    sandbox.AddFile("/app/share/sounds/sf2/TimGM6mb.sf2", "");
    sandbox.AddFile("/run/host/share/sounds/sf2/TimGM6mb.sf2", "");
    sandbox.AddFile("share/sounds/sf2/TimGM6mb.sf2", "");
    EXPECT_EQ(FindSoundfont(debian), "/app/share/sounds/sf2/TimGM6mb.sf2");
    // A folder of that name is not a soundfont.
    FakeHost empty;
    SetHost(&empty);
    empty.AddFolder("/usr/share/sounds/sf2/TimGM6mb.sf2");
    EXPECT_EQ(FindSoundfont(debian), debian) << "nothing found: the configured path, for the silent fallback";
    // Unset: the XDG default folders.
    empty.AddFile("/usr/local/share/sounds/sf2/TimGM6mb.sf2", "");
    EXPECT_EQ(FindSoundfont(debian), "/usr/local/share/sounds/sf2/TimGM6mb.sf2");
    SetHost(&host);
}

} // namespace
