// SPDX-License-Identifier: GPL-3.0-or-later
// Bad files in the program folder: stage scripts that are missing, empty,
// binary or huge; music that is missing; a kavrin.ini that is damaged, huge,
// read-only or cannot be replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "base/game_texts.h"
#include "base/menu.h"
#include "base/world.h"
#include "shell/settings_file.h"
#include "shell/shell.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using namespace kv;
using kv::test::GameTest;
using kv::test::WriteFile;
using namespace std::string_literals;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(g() & 0xff);
    return s;
}

class BadScript : public GameTest {
protected:
    // Starts a game and plays n frames with the ship kept alive.
    void StartAndPlay(int n) {
        plat->boxes.clear();
        MenuCommand(Mnu::Start);
        for (int i = 0; i < n && world.GameMode != Title; ++i) {
            world.Shield = 100;
            Frames(1);
        }
    }
};

TEST_F(BadScript, MissingOrUnopenableScriptSaysSoAndStaysAtTheTitle) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        Text says;
    } cases[] = {
        {"no file", [](const fs::path&) {}, Text::StageFileMissing},
        {"a folder of that name", [](const fs::path& p) { fs::create_directory(p); }, Text::StageFileNotRegular},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere.scb", p); }, Text::StageFileMissing},
        // A pipe nobody writes into: refused at once, never waited on.
        {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, Text::StageFileNotRegular},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Text::StageFileNotRegular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path p = folder / "stage1.scb";
        fs::remove_all(p);
        c.make(p);
        StartAndPlay(5);
        ASSERT_EQ(plat->boxes.size(), 1u);
        EXPECT_EQ(plat->boxes[0].text, FillText(c.says, "stage1.scb"));
        EXPECT_EQ(world.GameMode, Title);
        EXPECT_TRUE(Enabled(Mnu::Start));
        EXPECT_TRUE(Enabled(Mnu::Easy));
        fs::remove_all(p);
    }
}

TEST_F(BadScript, EmptyBinaryAndHugeScriptsPlayOn) {
    struct Case {
        const char* what;
        std::string text;
        int16_t spawns;   // counted spawns after the frames; -1: any
    } cases[] = {
        {"an empty file", "", 0},
        {"only blank lines, comments and tabs", "\r\n   \r\n; set 40,1,1\r\n\tset 40,1,1\r\n\r\n", 0},
        {"binary bytes", RandomBytes(64 * 1024, 7), -1},
        {"binary bytes with no line end", RandomBytes(2000, 8) + std::string(3000, '\xff'), -1},
        {"a NUL in a line ends it there", "set 40, 1\0, 9, 9\r\nset 41, 2, 2\r\n"s, 2},
        {"a line of 4 MiB, then one that counts", std::string(4 << 20, 'x') + "\nset 41, 1, 1\n", 1},
        {"a comment of 4 MiB with no line end", ";" + std::string(4 << 20, 'c'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuCommand(Mnu::Break);
        Script(1, c.text);
        StartAndPlay(300);
        EXPECT_TRUE(plat->boxes.empty());
        EXPECT_NE(world.GameMode, Title) << "the stage ended";
        if (c.spawns >= 0) { EXPECT_EQ(world.SpawnCount, c.spawns); }
    }
}

// A line with no end in sight is cut and its rest skipped by bytes, a few
// megabytes a frame, so no frame waits for the whole of it.
TEST_F(BadScript, AnEnormousLineIsSkippedAFewMegabytesAFrame) {
    Script(1, std::string(20 << 20, 'x') + "\nset 41, 1, 1\n");
    StartAndPlay(0);
    int playFrames = 0;
    while (world.SpawnCount == 0 && playFrames < 100) {
        Frames(1);
        if (world.GameMode == Play) ++playFrames;
    }
    // 4 MiB a frame: the set line is read in the sixth frame of play.
    EXPECT_EQ(world.SpawnCount, 1);
    EXPECT_EQ(playFrames, 6);
}

TEST_F(BadScript, MissingMusicIsSilenceAndTheGameGoesOn) {
    ASSERT_TRUE(Checked(Mnu::Music));
    Script(1, "warning\r\nwait 5\r\n");
    auto plays = [&] {
        std::vector<std::string> v;
        for (const std::string& m : plat->mci)
            if (m.rfind("play ", 0) == 0) v.push_back(m.substr(m.find_last_of('/') + 1));
        return v;
    };
    // No tune in the folder: nothing is sent to the sequencer, nothing stops.
    StartAndPlay(120);
    EXPECT_EQ(world.GameMode, Play);
    EXPECT_TRUE(plays().empty());
    // The same with the two tunes there (empty files are the sequencer's to refuse).
    WriteFile(folder / "stage1.mid", "");
    WriteFile(folder / "boss.mid", "");
    MenuCommand(Mnu::Break);
    plat->mci.clear();
    StartAndPlay(120);
    EXPECT_EQ(plays(), (std::vector<std::string>{"stage1.mid", "boss.mid"}));
}

// kavrin.ini as start-up reads it and exit writes it, on a headless
// platform that keeps the file as the desktop does.
class BadIni : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("korvane-badini-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(folder);
        ini = folder / kSettingsFileName;
    }
    void TearDown() override {
        SetPlatform(nullptr);
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }
    // Start-up, then exit with the NORMAL high score raised to 777.
    SettingsRecord StartAndExit() {
        ResetProgramState();
        HeadlessPlatform plat(folder.string());
        plat.keepSettings = true;
        SetPlatform(&plat);
        StartUp(1);
        SettingsRecord read = CurrentSettings();
        settings.HiScoreNormal = 777;
        ShutDown();
        SetPlatform(nullptr);
        return read;
    }
    int TempFilesLeft() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".tmp") != std::string::npos) ++n;
        return n;
    }
    fs::path folder, ini;
};

TEST_F(BadIni, DamagedOrHugeFilesStartFromWhatCanBeRead) {
    const std::string line = "100,200,0,1,0,1,0,1,7,0,0,11,22,33,1,4,2,0\r\n";
    SettingsRecord fromLine = ParseSettingsLine(line);
    SettingsRecord designed;
    struct Case {
        const char* what;
        std::string text;
        SettingsRecord want;
    } cases[] = {
        {"binary bytes", RandomBytes(3000, 3), designed},
        {"cut after three values", "100,200,0", [] { SettingsRecord r; r.Left = 100; r.Top = 200; r.spflgEt = 0; return r; }()},
        {"the line, then 8 MiB of junk", line + RandomBytes(8 << 20, 4), fromLine},
        {"one number of 8 MiB", std::string(8 << 20, '9'), designed},
        {"8 MiB of line ends", std::string(8 << 20, '\n'), designed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(ini, c.text);
        SettingsRecord got = StartAndExit();
        EXPECT_EQ(FormatSettingsLine(got), FormatSettingsLine(c.want));
        // Exit writes one whole line in its place.
        SettingsRecord want = c.want;
        want.HiScoreNormal = 777;
        EXPECT_EQ(Slurp(ini), FormatSettingsLine(want));
        EXPECT_EQ(TempFilesLeft(), 0);
    }
}

TEST_F(BadIni, AFolderInItsPlaceIsNeitherReadNorHarmed) {
    fs::create_directory(ini);
    SettingsRecord got = StartAndExit();
    EXPECT_EQ(got, SettingsRecord{});
    EXPECT_TRUE(fs::is_directory(ini));
    EXPECT_EQ(TempFilesLeft(), 0);
}

TEST_F(BadIni, TemporaryNamesAlreadyTakenAreNeverWrittenInto) {
    // Names a save could pick, taken first: a folder, and a link to another
    // file of the player's. The save goes to a name of its own, the link's
    // file is untouched, and what was planted stays as it was.
    const std::string old = "100,200,1,1,1,1,1,1,19,0,0,5,6,7,3,2,1,0\r\n";
    WriteFile(ini, old);
    const std::string tmp = std::string(kSettingsFileName) + ".tmp" + std::to_string(getpid());
    fs::create_directory(folder / tmp);
    const fs::path secret = folder / "secret";
    WriteFile(secret, "private\n");
    fs::create_symlink(secret, folder / (tmp + "-1"));
    SettingsRecord r = StartAndExit();
    EXPECT_EQ(r.HiScoreNormal, 6);
    EXPECT_EQ(Slurp(secret), "private\n");
    EXPECT_TRUE(fs::is_directory(folder / tmp));
    EXPECT_TRUE(fs::is_symlink(folder / (tmp + "-1")));
    EXPECT_NE(Slurp(ini), old);
    EXPECT_EQ(ParseSettingsLine(Slurp(ini)).HiScoreNormal, 777);
    EXPECT_EQ(TempFilesLeft(), 2);
}

// A read-only kavrin.ini, seen by a user other than root (root writes
// anything): read as usual, left as it is at exit.
TEST_F(BadIni, ReadOnlyFileIsReadAndLeftAsItIs) {
    const std::string old = "100,200,0,0,0,0,0,0,0,0,0,5,6,7,3,2,1,0\r\n";
    WriteFile(ini, old);
    chmod(ini.c_str(), 0444);
    // The folder is the player's own (a shared one would not be used).
    if (geteuid() == 0 && chown(folder.c_str(), 65534, 65534) != 0) FAIL() << "chown";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        SettingsRecord got = StartAndExit();
        if (got.scrStars != 0 || got.HiScoreHard != 7) _exit(11);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Slurp(ini), old);
    EXPECT_EQ(TempFilesLeft(), 0);
    // Once writable again it is replaced as usual.
    if (geteuid() == 0 && chown(folder.c_str(), 0, 0) != 0) FAIL() << "chown";
    chmod(ini.c_str(), 0644);
    StartAndExit();
    EXPECT_NE(Slurp(ini).find(",777,"), std::string::npos) << Slurp(ini);
}

} // namespace
