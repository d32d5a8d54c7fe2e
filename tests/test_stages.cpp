// SPDX-License-Identifier: GPL-3.0-or-later
// The six stage scripts. What they say: every line a known command or a
// comment, every command with its values, all thirty kinds used, riders and
// bosses spawned where their carrier or the boss takes slot 0. How they play:
// the runner's autopilot, with a ship that cannot die, reaches each boss,
// brings it down and sees the results in a bounded number of frames, with
// each boss and its parts in the slots its behaviour reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "play/script/line.h"
#include "play/script/script.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path StagePath(int stage) { return fs::path(KORVANE_DATA_DIR) / ("stage" + std::to_string(stage) + ".scb"); }

// One command line of a script, its values evaluated.
struct Command {
    int line = 0;
    std::string text;
    ScriptCommand cmd = ScriptCommand::Skip;
    std::string args;
    std::vector<int16_t> values;
    bool Relative() const { return args.find("x+") != std::string::npos || args.find("y+") != std::string::npos; }
    int16_t Kind() const { return values.empty() ? -1 : values[cmd == ScriptCommand::Setn ? 1 : 0]; }
};

// Splits a script into its lines (CR LF, as stage files are written)
// and parses every one that is not a comment.
std::vector<Command> Commands(int stage, std::vector<std::string>* problems = nullptr) {
    std::string all = ReadAll(StagePath(stage));
    std::vector<Command> out;
    size_t pos = 0;
    int number = 0;
    while (pos < all.size()) {
        size_t end = all.find("\r\n", pos);
        std::string text = all.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? all.size() : end + 2;
        ++number;
        auto problem = [&](const std::string& why) {
            if (problems) problems->push_back("stage" + std::to_string(stage) + ".scb:" + std::to_string(number) + ": " + why + ": " + text);
        };
        if (end == std::string::npos) problem("no CR LF at the end of the file");
        if (text.find_first_of("\r\n\t") != std::string::npos) problem("a stray CR, LF or tab");
        std::vector<char> buf(text.begin(), text.end());
        buf.push_back('\0');
        ScriptLineParts parts = ParseScriptLine(buf.data());
        if (parts.command == ScriptCommand::Skip) continue;
        if (parts.command == ScriptCommand::Other) problem("a word the interpreter ignores");
        Command c;
        c.line = number;
        c.text = text;
        c.cmd = parts.command;
        c.args = parts.args;
        std::vector<char> work(c.args.begin(), c.args.end());
        work.push_back('\0');
        for (int guard = 0; guard < 8; ++guard) {
            char* p = work.data();
            while (*p == ' ') ++p;
            if (*p == '\0') break;
            c.values.push_back(EvalScriptValue(work.data()));
        }
        out.push_back(c);
    }
    return out;
}

const std::set<int16_t> kRiders = {13, 15, 16, 17, 23, 25};

TEST(StageScripts, EveryLineIsACommandOrACommentWithCrLf) {
    std::vector<std::string> problems;
    for (int s = 1; s <= 6; ++s) {
        ASSERT_TRUE(fs::exists(StagePath(s))) << StagePath(s);
        EXPECT_GT(Commands(s, &problems).size(), 20u) << "stage " << s << " is nearly empty";
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// Each command gets exactly its values: a missing comma or a stray word
// would silently read as 0 or shift every later value.
TEST(StageScripts, EveryCommandHasItsValuesInRange) {
    const std::map<ScriptCommand, size_t> count = {
        {ScriptCommand::Wait, 1}, {ScriptCommand::Set, 3}, {ScriptCommand::Setn, 5},
        {ScriptCommand::Boss, 1}, {ScriptCommand::Warning, 0}};
    for (int s = 1; s <= 6; ++s) {
        for (const Command& c : Commands(s)) {
            if (c.cmd == ScriptCommand::Other) continue;   // reported above
            SCOPED_TRACE("stage" + std::to_string(s) + ".scb:" + std::to_string(c.line) + ": " + c.text);
            ASSERT_EQ(c.values.size(), count.at(c.cmd));
            switch (c.cmd) {
            case ScriptCommand::Wait:
                // A wait of 0 does nothing; below 0 only -1 is used, released by a clear field.
                EXPECT_TRUE(c.values[0] > 0 || c.values[0] == -1);
                break;
            case ScriptCommand::Setn:
                // A count of 0 or less would repeat until the boss falls.
                EXPECT_GT(c.values[0], 0);
                EXPECT_GE(c.values[4], 0);
                [[fallthrough]];
            case ScriptCommand::Set: {
                int16_t kind = c.Kind();
                EXPECT_TRUE(kind >= 0 && kind <= 29) << "kind " << kind;
                break;
            }
            case ScriptCommand::Boss:
                EXPECT_EQ(c.values[0], s - 1) << "stage n calls boss n - 1";
                break;
            default:
                break;
            }
        }
    }
}

TEST(StageScripts, AllThirtyKindsAppear) {
    std::set<int16_t> used;
    for (int s = 1; s <= 6; ++s)
        for (const Command& c : Commands(s))
            if (c.cmd == ScriptCommand::Set || c.cmd == ScriptCommand::Setn) used.insert(c.Kind());
    for (int16_t k = 0; k <= 29; ++k) EXPECT_TRUE(used.count(k)) << "kind " << k << " is in no stage";
}

// Slot 0 is taken by the first spawn after the field is clear ("wait -1"
// or the warning): bosses, the station deck and the gate must be that spawn,
// and riders must be placed relative to it in the same frame.
TEST(StageScripts, CarriersTakeSlotZeroAndRidersSitOnThem) {
    const std::set<int16_t> slotZero = {14, 27};
    for (int s = 1; s <= 6; ++s) {
        bool clear = false, carrier = false;
        int warnings = 0, bosses = 0;
        for (const Command& c : Commands(s)) {
            SCOPED_TRACE("stage" + std::to_string(s) + ".scb:" + std::to_string(c.line) + ": " + c.text);
            switch (c.cmd) {
            case ScriptCommand::Wait:
                clear = c.values[0] == -1;
                carrier = false;
                break;
            case ScriptCommand::Warning:
                ++warnings;
                clear = true;
                carrier = false;
                break;
            case ScriptCommand::Boss:
                ++bosses;
                EXPECT_TRUE(clear) << "the boss must spawn into an empty table";
                carrier = clear;
                clear = false;
                break;
            case ScriptCommand::Set:
            case ScriptCommand::Setn: {
                int16_t k = c.Kind();
                if (kRiders.count(k)) {
                    EXPECT_EQ(c.cmd, ScriptCommand::Set) << "a rider is placed once, on its carrier";
                    EXPECT_TRUE(c.Relative()) << "a rider is placed with x+ or y+";
                    EXPECT_TRUE(carrier) << "a rider needs its carrier in slot 0, spawned in the same frame";
                } else {
                    if (slotZero.count(k)) {
                        EXPECT_TRUE(clear) << "kind " << k << " must spawn into an empty table";
                    }
                    carrier = carrier || (clear && c.cmd == ScriptCommand::Set);
                }
                clear = false;
                break;
            }
            default:
                break;
            }
        }
        EXPECT_EQ(warnings, 1) << "stage " << s;
        EXPECT_EQ(bosses, s == 6 ? 0 : 1) << "stage " << s << " (stage 6's boss comes through its gate)";
    }
}

// --- playing the stages in the runner --------------------------------

struct Event {
    int f = 0;
    std::string ev, text;
    int mode = -1, stage = -1, slot = -1, kind = -1;
};

int IntField(const std::string& line, const char* name) {
    std::string key = std::string("\"") + name + "\":";
    size_t p = line.find(key);
    return p == std::string::npos ? -1 : std::atoi(line.c_str() + p + key.size());
}

std::vector<Event> ReadTrace(const fs::path& p) {
    std::vector<Event> out;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
        Event e;
        e.f = IntField(line, "f");
        size_t a = line.find("\"ev\":\"");
        if (a == std::string::npos) continue;
        e.ev = line.substr(a + 6, line.find('"', a + 6) - a - 6);
        e.mode = IntField(line, "mode");
        e.stage = IntField(line, "stage");
        e.slot = IntField(line, "slot");
        e.kind = IntField(line, "kind");
        size_t t = line.find("\"text\":\"");
        if (t != std::string::npos) e.text = line.substr(t + 8);
        out.push_back(e);
    }
    return out;
}

// A stage, its boss fight included, must be over well within this many frames.
constexpr int kFrameBound = 9000;

// Runs korvane-sim from the title: the game is started in frame 0 and the
// trace read back.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir = fs::temp_directory_path() / ("korvane-stages-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<Event> Run(const std::string& options) {
        std::ofstream(dir / "in") << "0 menu mnuStart\n";
        std::string cmd = std::string(KORVANE_SIM) + " " + options + " --input " + (dir / "in").string() +
                          " --trace " + (dir / "trace").string() + " > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return ReadTrace(dir / "trace");
    }
    std::vector<Event> Play(int stage, int seed, bool autopilot = true, int frames = kFrameBound) {
        return Run("--stage " + std::to_string(stage) + " --seed " + std::to_string(seed) + " --frames " +
                   std::to_string(frames) + (autopilot ? " --god --autopilot" : " --god"));
    }
    fs::path dir;
};

class StagePlay : public SimTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(StagePlay, AutopilotReachesTheBossBeatsItAndSeesTheResults) {
    const int stage = std::get<0>(GetParam()), seed = std::get<1>(GetParam());
    std::vector<Event> ev = Play(stage, seed);
    ASSERT_FALSE(ev.empty());

    // The course in order: play, the warning, the boss, its fall, the results.
    int play = -1, warning = -1, bossSpawn = -1, bossSlot = -1, bossKill = -1, results = -1;
    int lastSlotZeroSpawn = -1;
    std::map<int, int> partsAtBoss;   // slot -> kind, spawned in the boss's frame
    int gateFrame = -1;
    std::set<int> coreSlots;
    for (const Event& e : ev) {
        if (e.ev == "mode" && e.mode == 2 && play < 0) play = e.f;
        if (e.ev == "mode" && e.mode == 3 && results < 0) results = e.f;
        if (e.ev == "line" && e.text.rfind("warning", 0) == 0) {
            EXPECT_LT(warning, 0) << "a second warning at frame " << e.f;
            warning = e.f;
        }
        if (e.ev == "spawn") {
            if (kRiders.count(static_cast<int16_t>(e.kind))) {
                EXPECT_EQ(lastSlotZeroSpawn, e.f) << "kind " << e.kind << " in slot " << e.slot << " at frame " << e.f
                                                  << " has no carrier spawned into slot 0 with it";
            }
            if (e.slot == 0) lastSlotZeroSpawn = e.f;
            if (e.kind >= 128) {
                EXPECT_LT(bossSpawn, 0) << "a second boss at frame " << e.f;
                bossSpawn = e.f;
                bossSlot = e.slot;
            } else if (bossSpawn >= 0 && e.f == bossSpawn) {
                partsAtBoss[e.slot] = e.kind;
            }
            if (e.kind == 27) {
                EXPECT_EQ(e.slot, 0) << "the gate";
                gateFrame = e.f;
            }
            if (e.kind == 28 && gateFrame == e.f) coreSlots.insert(e.slot);
        }
        if (e.ev == "kill" && e.kind >= 128) bossKill = e.f;
    }
    ASSERT_GE(play, 0) << "never in play";
    ASSERT_GT(warning, play) << "no boss warning";
    ASSERT_GT(bossSpawn, warning) << "no boss";
    ASSERT_GT(bossKill, bossSpawn) << "the boss was not brought down within " << kFrameBound << " frames";
    ASSERT_GT(results, bossKill) << "no results screen";

    // Each boss in the slots its behaviour reads.
    const std::map<int, std::map<int, int>> parts = {
        {1, {}}, {2, {}},
        {3, {{1, 17}, {2, 17}}},
        {4, {{1, 23}, {2, 23}}},
        {5, {{1, 25}, {2, 25}, {3, 25}, {4, 25}}},
    };
    if (stage <= 5) {
        EXPECT_EQ(bossSpawn, warning + 40) << "the boss comes in the warning's last frame";
        EXPECT_EQ(bossSlot, 0);
        EXPECT_EQ(partsAtBoss, parts.at(stage));
    } else {
        // The gate takes slot 0 at the end of the warning, its cores and guards
        // after it; once all are gone it opens and brings in the last boss.
        EXPECT_EQ(gateFrame, warning + 40);
        EXPECT_FALSE(coreSlots.empty());
        EXPECT_EQ(coreSlots.count(0), 0u);
        EXPECT_GT(bossSpawn, gateFrame);
    }
}

// The whole game on the real scripts: six stages in a row, each ending in
// its results, then the final blast, the ending and stage 1 again.
TEST_F(SimTest, TheWholeGameRunsThroughToTheEnding) {
    std::vector<std::pair<int, int>> modes;   // (mode, stage)
    for (const Event& e : Run("--seed 3 --frames 30000 --god --autopilot"))
        if (e.ev == "mode") modes.emplace_back(e.mode, e.mode >= 4 ? -1 : e.stage);   // the blast and the ending: no stage
    std::vector<std::pair<int, int>> expected = {{0, 0}};
    for (int st = 1; st <= 6; ++st) {
        expected.push_back({1, st});
        expected.push_back({2, st});
        expected.push_back({3, st});
    }
    expected.push_back({4, -1});
    expected.push_back({5, -1});
    expected.push_back({1, 1});
    ASSERT_GE(modes.size(), expected.size());
    modes.resize(expected.size());
    EXPECT_EQ(modes, expected);
}

// A player who shoots nothing still sees the course through: every wait is
// released by enemies leaving the field. Stages 5 and 6 hold a cruiser that
// never leaves on its own and must be shot down, so they are not asked.
class PassivePlay : public StagePlay {};

TEST_P(PassivePlay, WithoutFiringTheCourseStillReachesTheWarning) {
    const int stage = std::get<0>(GetParam()), seed = std::get<1>(GetParam());
    int warning = -1;
    for (const Event& e : Play(stage, seed, false, 4500))
        if (e.ev == "line" && e.text.rfind("warning", 0) == 0) warning = e.f;
    EXPECT_GT(warning, 0) << "stage " << stage << " hangs without a kill";
}

INSTANTIATE_TEST_SUITE_P(SixStages, StagePlay,
                         ::testing::Combine(::testing::Range(1, 7), ::testing::Values(1, 20)),
                         [](const auto& info) {
                             return "Stage" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });
INSTANTIATE_TEST_SUITE_P(StagesWithoutACruiser, PassivePlay,
                         ::testing::Combine(::testing::Range(1, 5), ::testing::Values(1)),
                         [](const auto& info) { return "Stage" + std::to_string(std::get<0>(info.param)); });

} // namespace
} // namespace kv
