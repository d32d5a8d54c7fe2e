// SPDX-License-Identifier: GPL-3.0-or-later
// The stage-script checker: each kind of line the game ignores or misreads,
// with its line number, and the game's own six scripts clean.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/menu.h"
#include "base/trace.h"
#include "play/script/checker.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

fs::path TempScript(const std::string& text) {
    static int n = 0;
    fs::path p = fs::temp_directory_path() / ("korvane-check-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + ".scb");
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

std::vector<ScriptFinding> Check(const std::string& text) {
    fs::path p = TempScript(text);
    std::vector<ScriptFinding> f;
    EXPECT_TRUE(CheckScriptFile(p.string(), f));
    fs::remove(p);
    return f;
}

// A script that ends properly, so only the line under test is found.
constexpr const char* kEnd = "warning\r\nboss 0\r\n";

struct Case {
    std::string lines;    // the lines before kEnd
    int line;             // where the one finding is
    const char* message;  // a part of its message
    bool warning;
};

class CheckerLine : public ::testing::TestWithParam<Case> {};

TEST_P(CheckerLine, FindsTheFaultOnItsLine) {
    const Case& c = GetParam();
    auto f = Check(c.lines + kEnd);
    ASSERT_EQ(f.size(), 1u) << c.lines << (f.empty() ? "" : "\nfirst: " + f[0].message);
    EXPECT_EQ(f[0].line, c.line);
    EXPECT_NE(f[0].message.find(c.message), std::string::npos) << f[0].message;
    EXPECT_EQ(f[0].warning, c.warning);
}

INSTANTIATE_TEST_SUITE_P(Lines, CheckerLine, ::testing::Values(
    Case{"spawn 1, 2, 3\r\n", 1, "unknown command 'spawn'", false},
    Case{"; fine\r\nSet 1, 2, 3\r\n", 2, "'Set' in capitals", false},
    Case{"WAIT 10\r\n", 1, "commands are lower case ('wait')", false},
    Case{"\tset 1, 2, 3\r\n", 1, "a tab before 'set'", false},
    Case{"  \tboss 1\r\n", 1, "a tab before 'boss'", false},
    Case{"set3,0,0\r\n", 1, "no space after 'set'", false},
    Case{"setn3,1,0,0,5\r\n", 1, "no space after 'setn'", false},
    Case{"wait\t10\r\n", 1, "no space after 'wait'", false},
    Case{"set abc, 0, 0\r\n", 1, "kind: 'abc' is not a number or a value form, reads as 0", false},
    Case{"set 1, 12px, 0\r\n", 1, "x: '12px' is not a number or a value form, reads as 12", false},
    Case{"set 1, 0, RND 10\r\n", 1, "'RND 10' is not a number or a value form (value forms are lower case)", false},
    Case{"set 1, x +5, 0\r\n", 1, "'x +5' is not a number", false},
    Case{"set 1, 2\r\n", 1, "y: missing value, reads as 0", false},
    Case{"set 1, , 3\r\n", 1, "x: empty value, reads as 0", false},
    Case{"set 1, rnd 5, 0\r\n", 1, "y: missing value", false},
    Case{"wait\r\n", 1, "frames: missing value", false},
    Case{"set 1, 2, 3, 4\r\n", 1, "values after y are not read: '4'", false},
    Case{"setn 3\r\n", 1, "nothing after the count", false},
    Case{"set 30, 0, 0\r\n", 1, "kind 30 is none of 0 to 29", false},
    Case{"setn 2, -1, 0, 0, 5\r\n", 1, "kind -1 is none of 0 to 29", false},
    Case{"set rnd 28,31, 0, 0\r\n", 1, "kind can be 28 to 31", false},
    Case{"set 130, 0, 0\r\n", 1, "kind 130 is boss 2", true},
    Case{"boss 1\r\nboss 6\r\n", 2, "boss 6 is outside 0 to 5", false},
    Case{"set 1, x+20, 0\r\n", 1, "'x+' reads enemy slot 0", true},
    Case{"set 1, 0, y+20\r\n", 1, "'y+' reads enemy slot 0", true},
    Case{"set 1, 0, 0\r\nwait -1\r\nset 2, x+5, 0\r\n", 3, "'x+' reads enemy slot 0", true},
    Case{"setn 0, 1, 0, 0, 5\r\n", 1, "the slot repeats until the boss falls", true},
    Case{"setn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\n", 5,
         "a fifth 'setn'", true},
    // Read in frame 1, the four spawn in frames 2, 12, .. 42 and are free in
    // frame 42, when a line after "wait 41" is read (after "wait 40", in frame 41).
    Case{"setn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nwait 41\r\nsetn 1,1,0,0,0\r\n"
         "wait 1\r\nset 99, 0, 0\r\n", 8, "kind 99", false},
    Case{"setn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nwait 40\r\nsetn 1,1,0,0,0\r\n", 6,
         "a fifth 'setn'", true},
    Case{"warning 40\r\n", 1, "'warning' takes no values", true},
    // Cut at 255 characters, the y value is "3" and spaces; whole, it would be "3 .. 9".
    Case{"set 1, 2, 3" + std::string(250, ' ') + "9\r\n", 1, "longer than 255 characters", false}));

TEST(Checker, LinesThatReadAsTheyLookAreClean) {
    const char* script =
        "; opening wave\r\n"
        "\r\n"
        "   set 0, 100, -32\r\n"
        "\t; a tab before a comment is still a comment to the eye, and ignored\r\n"
        "set 0, w-132 , -32\r\n"
        "setn 5, 1, rnd 16,300, -32, 9\r\n"
        "wait 120\n"
        "set 1, 2.5, +3\r\n"
        "set 1, h-rnd 10,20, -.5\r\n"
        "wait -1\r\n"
        "warning\r\n"
        "boss 0\r\n"
        "set 25, x+20, y+96\r\n"
        "setn 3, 2, x+rnd -8,8, y+40, 15\r\n";
    auto f = Check(script);
    for (const auto& x : f) ADD_FAILURE() << x.line << ": " << x.message;
}

TEST(Checker, AScriptWithoutABossNeverEnds) {
    auto f = Check("set 0, 1, 1\r\nwait 10\r\n");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].line, 2);
    EXPECT_NE(f[0].message.find("no 'boss' line"), std::string::npos);
    EXPECT_EQ(Check("").at(0).line, 1);
    EXPECT_TRUE(Check("set 27, 0, -165\r\n").empty()) << "the gate brings the last boss itself";
}

TEST(Checker, ABossNumberOutOfRangeIsNamedAsSuchAlone) {
    for (const char* script : {"warning\r\nboss 7\r\n", "boss -1", "boss 6\r\n; the end\r\n"}) {
        auto f = Check(script);
        ASSERT_EQ(f.size(), 1u) << script << (f.size() > 1 ? "\nsecond: " + f[1].message : "");
        EXPECT_NE(f[0].message.find("is outside 0 to 5"), std::string::npos) << f[0].message;
    }
}

TEST(Checker, TheGamesOwnScriptsAreClean) {
    for (int s = 1; s <= 6; ++s) {
        std::vector<ScriptFinding> f;
        std::string path = std::string(KORVANE_DATA_DIR) + "/stage" + std::to_string(s) + ".scb";
        ASSERT_TRUE(CheckScriptFile(path, f)) << path;
        for (const auto& x : f) ADD_FAILURE() << FormatFinding(path, x);
    }
}

// The checker's count of busy repeat slots against play itself.
struct SpawnLog : Tracer {
    int kind2 = 0;
    void Spawn(int, int kind, int, int, int) override { kind2 += kind == 2; }
    void Kill(int, int, int32_t, int) override {}
    void Score(int32_t) override {}
    void Hit(int) override {}
    void ScriptLine(std::string_view) override {}
};

class CheckerAgainstPlay : public kv::test::GameTest {};

TEST_F(CheckerAgainstPlay, AFifthSetnIsFoundExactlyWhenPlayDropsIt) {
    for (int wait : {39, 40, 41, 42}) {
        std::string script = "setn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nsetn 5,1,0,0,9\r\nwait " +
                             std::to_string(wait) + "\r\nsetn 1,2,100,100,0\r\nwait 32000\r\nboss 0\r\n";
        Script(1, script);
        SpawnLog log;
        tracer = &log;
        MenuCommand(Mnu::Break);
        plat->QueueMenu(plat->Frame(), Mnu::Start);
        Frames(41 + 60);
        tracer = nullptr;
        std::vector<ScriptFinding> f;
        ASSERT_TRUE(CheckScriptFile((folder / "stage1.scb").string(), f));
        EXPECT_EQ(log.kind2 == 0, f.size() == 1) << "wait " << wait << ": spawned " << log.kind2;
        EXPECT_EQ(log.kind2 == 0, wait <= 40) << "the fixture no longer sits on the edge";
    }
}

TEST(Checker, AFileThatCannotBeReadIsNoScript) {
    std::vector<ScriptFinding> f;
    EXPECT_FALSE(CheckScriptFile("/nonexistent/stage1.scb", f));
    EXPECT_FALSE(CheckScriptFile(fs::temp_directory_path().string(), f));
}

TEST(Checker, FindingsReadAsTheCompilerConvention) {
    EXPECT_EQ(FormatFinding("s.scb", {3, false, "m"}), "s.scb:3: m");
    EXPECT_EQ(FormatFinding("s.scb", {4, true, "m"}), "s.scb:4: warning: m");
}

} // namespace
