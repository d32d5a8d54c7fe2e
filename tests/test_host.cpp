// SPDX-License-Identifier: GPL-3.0-or-later
// File handling on an in-memory host: where the settings and the stage
// folder are looked for, what a failed write leaves, stage files that are
// missing or are not files at all, and the replay folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/files.h"
#include "base/game_texts.h"
#include "base/seam/platform.h"
#include "base/stage_source.h"
#include "base/world.h"
#include "platform/headless/headless.h"
#include "play/player/score_line.h"
#include "shell/replay_files.h"
#include "shell/settings_file.h"
#include "support/fake_host.h"

using namespace kv;
using kv::test::FakeHost;

namespace {

// Drives the settings, stage-file and replay code against a fake host whose folders, environment,
// disk room and failures are set by hand, then reads back what landed in it. The code under test
// reaches the host and the platform through global pointers, so the fixture installs both before a
// test and drops them after it. Tests that run a table assign a fresh FakeHost to the same object
// where a case needs a clean disk, which keeps the installed pointer valid. Settings tests go from
// choosing a folder to reading or writing in it; replay tests go from opening a sink through its
// writes to Finish and then look at the names and contents left.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Program state is global and outlasts a fixture, so it is cleared before the fakes are
        // installed.
        ResetProgramState();
        SetHost(&host);
        SetPlatform(&plat);
    }
    void TearDown() override {
        // Open files and the user stage folder are dealt with while the host is still installed.
        // The pointers are dropped last, before the members they point to are destroyed.
        CloseAllFiles();
        SetUserStageFolder("");
        SetPlatform(nullptr);
        SetHost(nullptr);
    }
    FakeHost host;
    // The folder given here is where the stage tests expect a game file to be found when the
    // user's folder has none of that name.
    HeadlessPlatform plat{"/games/korvane/"};
};

// The XDG base folders with their fallbacks, as both the settings folder (a
// read-only program folder) and the player's stage folder find them.
TEST_F(HostTest, XdgFoldersFallBackToTheHomeFolder) {
    // Where config and data are null, the expected folders are built from base with .config/ and
    // .local/share/ added. Where they are set, they are the whole answer and base is not used.
    struct Case {
        const char* value;   // of XDG_CONFIG_HOME and XDG_DATA_HOME; nullptr: unset
        const char* home;    // HOME; nullptr: unset
        const char* account;
        const char* base;    // where both folders are then
        const char* config;
        const char* data;
    };
    // An XDG value counts only as an absolute path. Unset, empty and relative values fall back to
    // HOME, an unset or empty HOME to the account's home, and an empty account home to /tmp/. So
    // "relative/dir" with HOME /home/ann gives the settings folder /home/ann/.config/korvane/.
    const Case cases[] = {
        {"/cfg", "/home/ann", "/home/acct", "", "/cfg/", "/cfg/"},
        {"/cfg/", "/home/ann", "", "", "/cfg/", "/cfg/"},
        {nullptr, "/home/ann", "/home/acct", "/home/ann/", nullptr, nullptr},
        {"", "/home/ann/", "", "/home/ann/", nullptr, nullptr},
        {"relative/dir", "/home/ann", "", "/home/ann/", nullptr, nullptr},
        {nullptr, "", "/home/acct", "/home/acct/", nullptr, nullptr},
        {nullptr, nullptr, "/home/acct", "/home/acct/", nullptr, nullptr},
        {nullptr, nullptr, "", "/tmp/", nullptr, nullptr},
    };
    // The second argument makes the folder unwritable. A writable one would itself be the answer
    // and the XDG lookup would not be reached.
    host.AddFolder("/games/korvane", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.value ? c.value : "(unset)") << " " << (c.home ? c.home : "(unset)"));
        // An unset variable has to be absent from the map, not empty, so the map is cleared for
        // each case. A HOME left from the case before would hide the fallback to the account's
        // home.
        host.env.clear();
        if (c.value) host.env["XDG_CONFIG_HOME"] = host.env["XDG_DATA_HOME"] = c.value;
        if (c.home) host.env["HOME"] = c.home;
        host.accountHome = c.account;
        std::string config = c.config ? c.config : std::string(c.base) + ".config/";
        std::string data = c.data ? c.data : std::string(c.base) + ".local/share/";
        EXPECT_EQ(SettingsFolderFor("/games/korvane/"), config + "korvane/");
        EXPECT_EQ(DefaultUserStageFolder(), data + "korvane/stages/");
    }
}

// A program folder that can be written wins even though XDG_CONFIG_HOME is set, which is why the
// last check looks for any trace of /cfg.
TEST_F(HostTest, SettingsStayInAWritableProgramFolder) {
    host.env["XDG_CONFIG_HOME"] = "/cfg";
    host.AddFolder("/games/korvane");
    // With or without its slash.
    EXPECT_EQ(SettingsFolderFor("/games/korvane"), "/games/korvane/");
    EXPECT_EQ(SettingsFolderFor("/games/korvane/"), "/games/korvane/");
    SettingsRecord r;
    r.HiScoreEasy = 77;
    ASSERT_TRUE(WriteSettingsFile("/games/korvane", r));
    EXPECT_EQ(host.Text("/games/korvane/kavrin.ini"), FormatSettingsLine(r));
    EXPECT_FALSE(host.Find("/cfg"));
}

// Reading and writing can use different folders. Before the first save the config folder holds no
// kavrin.ini, so the copy in the program folder is read; afterwards the saved file comes first,
// which is how HiScoreHard comes back as 4242.
TEST_F(HostTest, AReadOnlyProgramFolderReadsItsCopyAndWritesToTheConfigFolder) {
    host.env["XDG_CONFIG_HOME"] = "/home/ann/.cfg";
    host.AddFolder("/home/ann");
    host.AddFile("/games/korvane/kavrin.ini", "15,30\r\n", false);
    host.AddFolder("/games/korvane", false);
    EXPECT_EQ(ReadSettingsFile("/games/korvane/").Left, 15);
    SettingsRecord r;
    r.HiScoreHard = 4242;
    ASSERT_TRUE(WriteSettingsFile("/games/korvane/", r));
    // The folders are made on the way; the shipped copy is left alone.
    EXPECT_TRUE(host.IsFolder("/home/ann/.cfg/korvane"));
    EXPECT_EQ(host.Text("/home/ann/.cfg/korvane/kavrin.ini"), FormatSettingsLine(r));
    EXPECT_EQ(host.Text("/games/korvane/kavrin.ini"), "15,30\r\n");
    EXPECT_EQ(ReadSettingsFile("/games/korvane/").HiScoreHard, 4242);
    // A config folder that cannot be made: nothing is written anywhere.
    host.env["XDG_CONFIG_HOME"] = "/locked/cfg";
    // Missing folders are made below the nearest one that exists. Here that one refuses, so both
    // writers have to report failure instead of falling back to the program folder.
    host.AddFolder("/locked", false);
    EXPECT_FALSE(WriteSettingsFile("/games/korvane/", r));
    EXPECT_FALSE(WriteViewZoom("/games/korvane/", 2));
    EXPECT_FALSE(host.Find("/locked/cfg"));
}

// The new text goes into a temporary beside the target, which a rename then puts in place. Until
// that rename succeeds the target keeps its old text, and a failed write has to clear away its own
// temporary.
TEST_F(HostTest, AFailedAtomicWriteLeavesTheOldFileAndNoTemporary) {
    const std::string ini = "/games/korvane/kavrin.ini", old = "old line\r\n", text = "the new line\r\n";
    struct Case {
        const char* what;
        void (*arrange)(FakeHost&, const std::string& ini);
        bool ok;
        // Tells how far an attempt got. A full disk or a failed rename still counts 1, because the
        // temporary was begun; a read-only file or folder has to be refused before anything is
        // begun and counts 0.
        int filesWritten;
        int temporariesLeft = 0;   // what was planted stays as it was
    };
    // The planted .tmp4242 takes the name a write would use, so the write has to choose another
    // and leave the planted file alone; one temporary then remains although the write succeeds.
    // With diskRoom at 5 only part of the 14-byte text fits, so the failure comes in the middle of
    // writing.
    const Case cases[] = {
        {"a fresh file", [](FakeHost& h, const std::string& p) { h.Remove(p); }, true, 1},
        {"replacing the old one", [](FakeHost&, const std::string&) {}, true, 1},
        {"a temporary's name is taken",
         [](FakeHost& h, const std::string& p) { h.AddFile(p + ".tmp4242", "1,2,3"); }, true, 1, 1},
        {"the disk fills up", [](FakeHost& h, const std::string&) { h.diskRoom = 5; }, false, 1},
        {"the rename fails", [](FakeHost& h, const std::string&) { h.renameFails = true; }, false, 1},
        {"the file is read-only", [](FakeHost& h, const std::string& p) { h.AddFile(p, "old line\r\n", false); }, false, 0},
        {"the folder is read-only", [](FakeHost& h, const std::string&) { h.AddFolder("/games/korvane", false); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeHost{};
        // The old file is planted before arrange runs, so an arrangement can remove it, replace it
        // with a read-only one or close its folder.
        host.AddFile(ini, old);
        c.arrange(host, ini);
        // Sampled after arrange, because the first arrangement removes the file. What a failed
        // write has to leave depends on it: the old text if there was a file, otherwise no file at
        // all.
        bool existed = host.Exists(ini);
        EXPECT_EQ(TheHost().WriteFileAtomic(ini, text), c.ok);
        EXPECT_EQ(host.filesWritten, c.filesWritten);
        if (c.ok) EXPECT_EQ(host.Text(ini), text);
        else if (existed) EXPECT_EQ(host.Text(ini), old);
        else EXPECT_FALSE(host.Exists(ini));
        EXPECT_EQ(host.Temporaries(), c.temporariesLeft);
    }
}

TEST_F(HostTest, StageFilesThatAreMissingOrNotFilesAreNotOpened) {
    // Mixes both line endings, has one line longer than the read buffer and ends without a line
    // break, so the last line must be returned although nothing terminates it.
    host.AddFile("/games/korvane/stage1.scb", "10\r\n20\n" + std::string(300, 'x') + "\nlast");
    host.AddFolder("/games/korvane/stage2.scb");
    int16_t n = FreeFile();
    ASSERT_TRUE(OpenForInput(n, "/games/korvane/stage1.scb"));
    // Of the 256 bytes one is for the terminator, so LineInput returns at most 255 characters. The
    // line of 300 is cut there and its other 45 characters are dropped, not returned as a line of
    // their own.
    char buf[256];
    std::string lines;
    while (LineInput(n, buf, sizeof buf)) lines += std::string(buf) + "|";
    EXPECT_EQ(lines, "10|20|" + std::string(255, 'x') + "|last|");
    EXPECT_TRUE(Eof(n));
    // A number that held a file holds none after a failed open.
    ASSERT_TRUE(OpenForInput(n, "/games/korvane/stage1.scb"));
    // Opening under the same number starts again at the first line, so the first failed open below
    // meets a number that holds a file with lines still to read.
    EXPECT_FALSE(Eof(n));
    // A folder with a stage's name, a missing file and the program folder have to behave alike.
    // Eof must be true on the closed number, or a loop that reads until the end would not stop.
    // QuickPlayLook answers 1 when it cannot open the path.
    for (const char* path : {"/games/korvane/stage2.scb", "/games/korvane/stage9.scb", "/games/korvane"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(OpenForInput(n, path));
        EXPECT_FALSE(IsOpen(n));
        EXPECT_TRUE(Eof(n));
        EXPECT_FALSE(LineInput(n, buf, sizeof buf));
        EXPECT_EQ(QuickPlayLook(path), 1);
    }
}

// The choice between the user's folder and the game's own is made file by file. Here stage1.scb is
// a folder and notes.txt is no stage script, so neither makes UserStageScriptsFound true and
// stage1.scb still comes from the game.
TEST_F(HostTest, OnlyRegularFilesOfTheUserStageFolderStandInForTheGamesOwn) {
    host.AddFolder("/home/ann/stages/stage1.scb");   // a folder by a stage's name
    host.AddFile("/home/ann/stages/notes.txt", "");
    SetUserStageFolder("/home/ann/stages");
    EXPECT_EQ(UserStageFolder(), "/home/ann/stages/");
    EXPECT_FALSE(UserStageScriptsFound());
    EXPECT_EQ(StageFilePath("stage1.scb"), "/games/korvane/stage1.scb");
    // The 4 that QuickPlayLook returns comes from the first line of the text, not from the 3 in
    // the file's name.
    host.AddFile("/home/ann/stages/stage3.scb", "; stage 4\r\n");
    EXPECT_TRUE(UserStageScriptsFound());
    EXPECT_EQ(StageFilePath("stage3.scb"), "/home/ann/stages/stage3.scb");
    EXPECT_EQ(QuickPlayLook("/home/ann/stages/stage3.scb"), 4);
    // No folder: "" stays "", and nothing is looked for.
    SetUserStageFolder("");
    EXPECT_EQ(UserStageFolder(), "");
    EXPECT_FALSE(UserStageScriptsFound());
}

// The share folder beside bin is preferred once it exists; until then the binary's own folder is
// the answer, and an unknown executable path gives the current folder. The ".." stays in the
// returned path, a form that the table of program folders further down feeds to
// ProgramFolderUseOf.
TEST_F(HostTest, ProgramFolderBesideTheBinary) {
    host.exe = "/opt/korvane/bin/korvane";
    host.AddFolder("/opt/korvane/bin");
    EXPECT_EQ(ProgramFolderOfExecutable(), "/opt/korvane/bin/");
    host.AddFolder("/opt/korvane/share/korvane");
    EXPECT_EQ(ProgramFolderOfExecutable(), "/opt/korvane/bin/../share/korvane/");
    host.exe = "";
    EXPECT_EQ(ProgramFolderOfExecutable(), "./");
}

// The fake turns the host's stop into a Stopped exception, so the test can go on and read the
// message. ADD_FAILURE is reached only if Plat() returns.
TEST_F(HostTest, NoPlatformStopsTheProgramThroughTheHost) {
    SetPlatform(nullptr);
    try {
        Plat();
        ADD_FAILURE() << "Plat() returned without a platform";
    } catch (const FakeHost::Stopped& e) {
        EXPECT_STREQ(e.what(), "korvane: no platform set");
    }
}

// ---- the replay folder ----

std::vector<std::string> SortedNames(Host& host, const std::string& folder) {
    // The listing order is not relied on, so names are sorted before they are compared. Folders
    // are not in the listing: the pruning test puts one into /r and expects it to be absent from
    // this result.
    std::vector<std::string> names = host.ListFolder(folder);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(HostTest, AFinishedRecordingTakesItsNameInTheKeepFolderAndAnEmptyOneGoes) {
    const std::time_t started = 1700000000;
    // Finish has to arrive at this same name by itself, from the start time, the difficulty and
    // the score given to the sink.
    const std::string kept = ReplayFileName(started, 2, 4321), recording = "/replays/recording.kvr";
    struct Case {
        const char* what;
        const char* keepFolder;
        int32_t frames;
        bool renameFails;
        std::vector<std::string> left;   // in /replays afterwards
    };
    const Case cases[] = {
        {"a game, the folder without its '/'", "/replays", 10, false, {kept}},
        {"a game, the folder with its '/'", "/replays/", 10, false, {kept}},
        {"a game with no frame", "/replays", 0, false, {}},
        {"no keep folder: the file stays as it is", "", 10, false, {"recording.kvr"}},
        {"the rename fails: the game is kept as it was written", "/replays", 10, true, {"recording.kvr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeHost{};
        host.AddFolder("/replays");
        host.renameFails = c.renameFails;
        // Open takes the exact file to write and makes no choice of name. The sink takes on its
        // final name only in Finish, so keepFolder and started can still be set after opening.
        std::unique_ptr<FileReplaySink> sink = FileReplaySink::Open(recording);
        ASSERT_TRUE(sink);
        sink->keepFolder = c.keepFolder;
        sink->started = started;
        sink->Write("abc\n", 4);
        sink->Write("de\n", 3);
        EXPECT_EQ(host.Text(recording), "abc\nde\n");   // each frame is in the file at once
        // The order is frames, score, difficulty, whereas ReplayFileName takes the difficulty
        // before the score. Swapping the last two would give a name other than kept.
        sink->Finish(c.frames, 4321, 2);
        sink->Write("late\n", 5);                        // after the end: nowhere
        // Counts the two writes before Finish. The late one must not reach the host even where the
        // file still lies under its first name.
        EXPECT_EQ(host.writes, 2);
        EXPECT_EQ(SortedNames(host, "/replays"), c.left);
        for (const std::string& name : c.left) EXPECT_EQ(host.Text("/replays/" + name), "abc\nde\n");
    }
}

// No write times are set by hand here, so the date and time in the names decide which replays are
// newest. The later pruning test sets write times, and there they come before the names.
TEST_F(HostTest, PruningKeepsTheNewestReplaysAndNothingElseIsTouched) {
    const std::vector<std::string> replays = {"20191231-235959-EASY-7.kvr", "20200101-000000-HARD-1.kvr",
                                              "20200101-000001-NORMAL-0.kvr", "20200102-120000-EASY-9.kvr"};
    // None of these has the form of a replay's name. The .bak file is dated before all four
    // replays and would be the first to go if only the start of the name were looked at.
    const std::vector<std::string> others = {".kvr", "20180101-000000-EASY-1.kvr.bak", "notes.txt"};
    for (int keep : {10, 4, 3, 1, 0}) {
        SCOPED_TRACE(keep);
        host = FakeHost{};
        // Made newest first: the order they were made in tells nothing.
        for (auto it = replays.rbegin(); it != replays.rend(); ++it) host.AddFile("/r/" + *it, "x");
        for (const std::string& name : others) host.AddFile("/r/" + name, "kept");
        host.AddFolder("/r/20170101-000000-EASY-1.kvr");   // a folder by a replay's name
        PruneReplays("/r/", keep);
        std::vector<std::string> expected = others;
        // Index of the first replay that stays. Keep 3 gives 4 - 3 = 1, so only the oldest goes;
        // keep 10 gives 4 - 4 = 0. Without the min the unsigned subtraction would wrap for keep
        // 10.
        size_t from = replays.size() - std::min(replays.size(), static_cast<size_t>(keep));
        expected.insert(expected.end(), replays.begin() + static_cast<std::ptrdiff_t>(from), replays.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SortedNames(host, "/r"), expected);
        EXPECT_TRUE(host.IsFolder("/r/20170101-000000-EASY-1.kvr"));
    }
}

// A folder that cannot be used gives a null sink, and the attempt has to leave no trace. The node
// count is taken after the arrangement, so a folder made partway down the path would show up as a
// difference.
TEST_F(HostTest, AReplayFolderThatCannotBeWrittenMeansNoRecording) {
    struct Case {
        const char* what;
        void (*arrange)(FakeHost&);
        const char* folder;
    };
    const Case cases[] = {
        {"its parent is read-only", [](FakeHost& h) { h.AddFolder("/home/ann/.local", false); },
         "/home/ann/.local/share/korvane/replays"},
        {"a file stands in its place", [](FakeHost& h) { h.AddFile("/home/ann/replays", "x"); }, "/home/ann/replays"},
        {"it is read-only", [](FakeHost& h) { h.AddFolder("/home/ann/replays", false); }, "/home/ann/replays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeHost{};
        c.arrange(host);
        const auto before = host.nodes.size();
        EXPECT_FALSE(OpenReplayInFolder(c.folder));
        EXPECT_EQ(host.filesOpened, 0);
        EXPECT_EQ(host.nodes.size(), before);
    }
    // Open makes no folders, unlike OpenReplayInFolder, so a path into a missing folder fails.
    EXPECT_FALSE(FileReplaySink::Open("/nowhere/game.kvr"));
}

TEST_F(HostTest, TheReplayFolderIsMadeOpenAsFarAsTheUmaskAllowsAndTheSettingsFolderPrivate) {
    host.AddFolder("/home/ann");
    ASSERT_TRUE(OpenReplayInFolder("/home/ann/.local/share/korvane/replays"));
    for (const char* folder : {"/home/ann/.local", "/home/ann/.local/share/korvane/replays"}) {
        SCOPED_TRACE(folder);
        // This is the mode asked for, before a real system's umask narrows it. Folders made on the
        // way get the same mode as the last one.
        EXPECT_EQ(host.Find(folder)->mode, 0777u);
    }
    host.env["XDG_CONFIG_HOME"] = "/home/bob/.config";
    // Being read-only, the program folder sends the settings to the config folder, whose creation
    // is what is examined next.
    host.AddFolder("/games/korvane", false);
    ASSERT_TRUE(WriteSettingsFile("/games/korvane/", SettingsRecord{}));
    EXPECT_EQ(host.Find("/home/bob/.config/korvane")->mode, 0700u);
}

} // namespace

namespace {

// ---- whose program folder the settings may use ----

// The program folder keeps the settings only when it is the player's own; a
// shared, foreign or installed one sends them to the config folder, and a
// copy found there is read only from a folder nobody can write.
TEST_F(HostTest, OnlyAProgramFolderOfThePlayersOwnKeepsTheSettings) {
    // Taken from InstallPrefix() and not written out, so the cases hold for whatever prefix the
    // program was built with. The assertion stops the test if the prefix is not an absolute path.
    const std::string installed = std::string(InstallPrefix()) + "/share/korvane/";
    ASSERT_EQ(installed[0], '/') << "the install prefix is " << InstallPrefix();
    struct Case {
        const char* what;
        std::string folder;
        bool writable;
        // The player's id on the fake host is 1000; 0 is root and 1001 somebody else. Writable
        // says whether the player may write, perm who else may, so the two are set separately.
        unsigned owner, perm;
        ProgramFolderUse use;
        bool notice;       // said on stderr
        bool readsCopy;    // a kavrin.ini lying there is read
    };
    // Being writable is not enough to be Own: a write bit for the group or for all, or a foreign
    // owner, makes the folder Shared. Installed goes by the path and holds whether or not the
    // folder is writable, also when the path runs through "..". ReadOnly sends saves elsewhere but
    // still lets its copy be read.
    const Case cases[] = {
        {"the player's own", "/home/ann/korvane/", true, 1000, 0755, ProgramFolderUse::Own, false, true},
        {"the player's own, private", "/home/ann/korvane/", true, 1000, 0700, ProgramFolderUse::Own, false, true},
        {"read-only", "/opt/korvane/", false, 0, 0755, ProgramFolderUse::ReadOnly, false, true},
        {"group-writable", "/srv/games/korvane/", true, 1000, 0775, ProgramFolderUse::Shared, true, false},
        {"writable by all", "/srv/games/korvane/", true, 1000, 0777, ProgramFolderUse::Shared, true, false},
        {"another user's, open to the player", "/home/bob/korvane/", true, 1001, 0755, ProgramFolderUse::Shared, true, false},
        {"under the install prefix, writable (root)", installed, true, 1000, 0755, ProgramFolderUse::Installed, false, false},
        {"under the install prefix, read-only", installed, false, 0, 0755, ProgramFolderUse::Installed, false, false},
        {"the install prefix reached through bin/..", std::string(InstallPrefix()) + "/bin/../share/korvane/", true, 1000,
         0755, ProgramFolderUse::Installed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The notice is given once per run and program state remembers that, so it is cleared for
        // each case. Otherwise the second Shared case would find the notice already given. The
        // installed host stays in place.
        ResetProgramState();
        host = FakeHost{};
        host.env["XDG_CONFIG_HOME"] = "/home/ann/.config";
        host.AddFolder("/home/ann/.config");
        host.AddFile(c.folder + "kavrin.ini", "15,30\r\n");
        host.AddFolder(c.folder, c.writable);
        // Nodes are keyed without a closing slash, so the last character of the folder is cut off
        // to reach the one just added.
        host.nodes[c.folder.substr(0, c.folder.size() - 1)].owner = c.owner;
        host.nodes[c.folder.substr(0, c.folder.size() - 1)].perm = c.perm;
        EXPECT_EQ(ProgramFolderUseOf(c.folder), c.use);
        const std::string where = c.use == ProgramFolderUse::Own ? c.folder : "/home/ann/.config/korvane/";
        EXPECT_EQ(SettingsFolderFor(c.folder), where);
        EXPECT_EQ(SettingsFolderFor(c.folder), where);   // said once, however often asked
        EXPECT_EQ(host.said.size(), c.notice ? 1u : 0u);
        if (c.notice && !host.said.empty()) {
            // The notice has to name both the folder that was passed over and the one used
            // instead.
            EXPECT_NE(host.said[0].find(c.folder), std::string::npos) << host.said[0];
            EXPECT_NE(host.said[0].find(where), std::string::npos) << host.said[0];
        }
        // Read before the save below, which puts a file into the chosen folder that would be found
        // first. Where the copy must be ignored, the result is the default of a fresh record.
        EXPECT_EQ(ReadSettingsFile(c.folder).Left, c.readsCopy ? 15 : SettingsRecord{}.Left);
        SettingsRecord r;
        r.HiScoreEasy = 5;
        ASSERT_TRUE(WriteSettingsFile(c.folder, r));
        EXPECT_EQ(host.Text(where + "kavrin.ini"), FormatSettingsLine(r));
        // A save that went to the config folder must leave the file in the program folder as it
        // was.
        if (c.use != ProgramFolderUse::Own) {
            EXPECT_EQ(host.Text(c.folder + "kavrin.ini"), "15,30\r\n");
        }
    }
}

// Temporaries left by a save that was killed are removed at the next start:
// ours only (the settings files' names and .tmp digits), older than this copy.
TEST_F(HostTest, StaleTemporariesOfOurOwnAreRemovedAtStart) {
    const std::string f = "/games/korvane/";
    struct Entry { std::string name; long long mtime; bool removed; };
    // A name fits when a settings file's name is followed by .tmp, digits and, if there is a dash,
    // more digits: .tmp99-2 goes, while a bare .tmp, .tmpx1 and .tmp1- stay. Age is asked as well:
    // .tmp4242 fits by name, but its time equals host.started and is therefore not older than the
    // running copy.
    const Entry entries[] = {
        {"kavrin.ini.tmp123", 100, true},
        {"kavrin-view.ini.tmp99-2", 100, true},
        {"kavrin-user-stages.ini.tmp7", 100, true},
        {"kavrin-keys.ini.tmp42", 100, true},
        {"kavrin.ini.tmp4242", host.started, false},   // this copy's, being written now
        {"kavrin.ini.tmp", 100, false},
        {"kavrin.ini.tmpx1", 100, false},
        {"kavrin.ini.tmp1-", 100, false},
        {"notes.ini.tmp123", 100, false},
        {"kavrin.ini", 100, false},
    };
    for (const Entry& e : entries) {
        host.AddFile(f + e.name, "x");
        host.nodes[f + e.name].mtime = e.mtime;
    }
    host.AddFolder(f + "kavrin.ini.tmp5");   // a folder by such a name is left too
    RemoveStaleTemporaries(f);
    for (const Entry& e : entries) EXPECT_EQ(host.Exists(f + e.name), !e.removed) << e.name;
    EXPECT_TRUE(host.IsFolder(f + "kavrin.ini.tmp5"));
}

// ---- replays that are never pruned or emptied by mistake ----

TEST_F(HostTest, PruningRemovesOnlyTheGamesOwnOldestReplays) {
    const std::string dir = "/r/";
    // The name is judged before the time. LUNATIC, a counter of 0, an empty score and a time of
    // five digits do not fit, so those files stay although at mtime 1 they are older than the ones
    // removed. Five names do fit, and with keep 3 the two written at 10 and 20 go.
    struct Entry { std::string name; long long mtime; bool kept; };
    // keep 3: of the game's own names, the three last written stay,
    // whatever dates their names carry (a clock that was ahead).
    const Entry entries[] = {
        {"20991231-235959-HARD-5.kvr", 10, false},        // named far ahead, written long ago
        {"20200101-000000-EASY-1.kvr", 20, false},
        {"20200101-000000-EASY-1-2.kvr", 30, true},
        {"20200102-120000-NORMAL--7.kvr", 40, true},      // a score that wrapped
        {"20100101-000000-NORMAL-3.kvr", 50, true},       // named long ago, written last
        {"2023-personal-best.kvr", 1, true},              // the player's own
        {"20200101-000000-LUNATIC-1.kvr", 1, true},
        {"20200101-000000-EASY-1-0.kvr", 1, true},
        {"20200101-000000-EASY-.kvr", 1, true},
        {"20200101-00000-EASY-1.kvr", 1, true},
        {"20200101-000000-EASY-1.kvr.bak", 1, true},
    };
    for (const Entry& e : entries) {
        host.AddFile(dir + e.name, "x");
        host.nodes["/r/" + e.name].mtime = e.mtime;
    }
    PruneReplays(dir, 3);
    for (const Entry& e : entries) EXPECT_EQ(host.Exists(dir + e.name), e.kept) << e.name;
    // The game just recorded is never the one to go, even when its file is the oldest.
    host.nodes["/r/20200102-120000-NORMAL--7.kvr"].mtime = 0;
    host.AddFile(dir + "20300101-000000-EASY-0.kvr", "y");
    host.nodes["/r/20300101-000000-EASY-0.kvr"].mtime = 60;
    // Four of the game's own replays are left at this point. By time alone the ones at 60 and 50
    // would stay, but the name passed here takes one of the two places despite its time of 0, so
    // the file at 50 goes.
    PruneReplays(dir, 2, "20200102-120000-NORMAL--7.kvr");
    EXPECT_TRUE(host.Exists(dir + "20200102-120000-NORMAL--7.kvr"));
    EXPECT_TRUE(host.Exists(dir + "20300101-000000-EASY-0.kvr"));
    EXPECT_FALSE(host.Exists(dir + "20100101-000000-NORMAL-3.kvr"));
    EXPECT_TRUE(host.Exists(dir + "2023-personal-best.kvr"));
}

// Games that start in the same second and end with the same score and difficulty would get the
// same name. A later one has to take a counter, as in EASY-1-2 above, because a rename onto the
// earlier name would lose that game.
TEST_F(HostTest, GamesOfTheSameSecondAndScoreEachKeepTheirOwnReplay) {
    host.AddFolder("/r");
    std::vector<std::string> finished;
    for (int game = 0; game < 3; ++game) {
        std::unique_ptr<ReplaySink> sink = OpenReplayInFolder("/r");
        ASSERT_TRUE(sink);
        std::string line = "game " + std::to_string(game) + "\n";
        sink->Write(line.data(), line.size());
        sink->Finish(10, 500, 1);
    }
    std::vector<std::string> names = SortedNames(host, "/r");
    ASSERT_EQ(names.size(), 3u);
    // Which game got which counter does not matter, so the texts are joined and each game's line
    // is looked for in the whole. A file that had been overwritten would leave one line missing.
    std::string texts;
    for (const std::string& n : names) {
        EXPECT_TRUE(IsOwnReplayName(n)) << n;
        texts += host.Text("/r/" + n);
    }
    for (int game = 0; game < 3; ++game) EXPECT_NE(texts.find("game " + std::to_string(game)), std::string::npos);
}

// Progress renames the file while it is still being written, and later writes have to follow it to
// the new name. Finish renames it once more, from 1200 to 4500, so one file exists at a time.
TEST_F(HostTest, AReplayCarriesTheScoreReachedInItsNameAsTheGameGoesOn) {
    host.AddFolder("/r");
    std::unique_ptr<ReplaySink> sink = OpenReplayInFolder("/r");
    ASSERT_TRUE(sink);
    sink->Write("head\n", 5);
    sink->Progress(1200, 2);
    sink->Write("more\n", 5);
    std::vector<std::string> names = SortedNames(host, "/r");
    ASSERT_EQ(names.size(), 1u);
    // The first 15 characters are the date, a dash and the time (8 + 1 + 6). They depend on when
    // the test runs, so they are cut off.
    EXPECT_EQ(names[0].substr(15), "-HARD-1200.kvr");
    EXPECT_EQ(host.Text("/r/" + names[0]), "head\nmore\n");   // a kill here keeps this name
    sink->Finish(300, 4500, 2);
    names = SortedNames(host, "/r");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].substr(15), "-HARD-4500.kvr");
}

// A disk that fills: the file keeps what was written before, nothing after a
// gap (so it still plays as a game cut short), and it is said once.
TEST_F(HostTest, AReplayThatCannotBeWrittenIsSaidOnceAndKeptAsFarAsItWent) {
    host.AddFolder("/r");
    host.error = "No space left on device";
    std::unique_ptr<ReplaySink> sink = OpenReplayInFolder("/r");
    ASSERT_TRUE(sink);
    // Room for the 7 bytes of the header and one byte of the next line, which is the lone "0" at
    // the end of the expected text. It is set after opening, so the file itself can still be made.
    host.diskRoom = 8;
    sink->Write("header\n", 7);
    sink->Write("0 in 1 0 0 0\n", 13);   // does not fit
    // Although there is room again, the sink has to stay silent after its first failure. A further
    // line would be joined to the torn one and the file would no longer read as a game cut short.
    host.diskRoom = static_cast<size_t>(-1);   // room again
    sink->Write("5 in 0 0 0 0\n", 13);
    sink->Finish(10, 0, 1);
    std::vector<std::string> names = SortedNames(host, "/r");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(host.Text("/r/" + names[0]), "header\n0");
    ASSERT_EQ(host.said.size(), 1u);
    EXPECT_NE(host.said[0].find("No space left on device"), std::string::npos) << host.said[0];
    EXPECT_NE(host.said[0].find("/r/"), std::string::npos) << host.said[0];
    // The failure is also shown inside the game, in the score line's label, besides the message
    // given through the host.
    EXPECT_EQ(scoreLine.lblPlus, TextOf(Text::ReplayNotSaved));
    // The next game that cannot be written is not said again, and a file
    // that never got its header is not left behind empty.
    std::unique_ptr<ReplaySink> next = OpenReplayInFolder("/r");
    // Finish is told of 10 frames, so it is not the frame count that removes this file: without a
    // header nothing in it could be played. The earlier replay has to be the only name left.
    host.diskRoom = 0;
    next->Write("header\n", 7);
    next->Finish(10, 0, 1);
    EXPECT_EQ(host.said.size(), 1u);
    EXPECT_EQ(SortedNames(host, "/r"), names);
}

} // namespace
