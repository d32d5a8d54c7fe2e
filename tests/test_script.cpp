// SPDX-License-Identifier: GPL-3.0-or-later
// The stage script: value grammar, line syntax, and whole scripts played
// through the frame loop with the frame of every spawn pinned.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/trace.h"
#include "base/world.h"
#include "game/frame_loop.h"
#include "media/render/pictures.h"
#include "play/script/line.h"
#include "play/script/script.h"
#include "support/fixture.h"

namespace kv {
namespace {

// ---------------------------------------------------------------- values

struct ValueCase {
    const char* text;
    int16_t value;
    const char* rest;   // what is left of the text after the value
};

class ScriptValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ScriptValue, ReadsOneValueAndItsComma) {
    const ValueCase& c = GetParam();
    ResetProgramState();
    world.Enemies[0].X = 7;      // slot 0 is free, but x+ and y+ read it all the same
    world.Enemies[0].Y = 100;
    world.Enemies[0].Life = 0;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s", c.text);
    EXPECT_EQ(EvalScriptValue(buf), c.value) << '"' << c.text << '"';
    EXPECT_STREQ(buf, c.rest) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Grammar, ScriptValue, ::testing::Values(
    ValueCase{"100", 100, ""},
    ValueCase{"   100, 5", 100, " 5"},
    ValueCase{"-32,w-132", -32, "w-132"},
    ValueCase{"", 0, ""},
    ValueCase{",9", 0, "9"},
    ValueCase{"abc,7", 0, "7"},
    ValueCase{"12abc , 3", 12, " 3"},
    ValueCase{"100 ", 100, ""},
    ValueCase{"+5", 5, ""},
    // halves to the even neighbour; anything past a half rounds away
    ValueCase{"2.5", 2, ""},
    ValueCase{"3.5", 4, ""},
    ValueCase{"-2.5", -2, ""},
    ValueCase{"-3.5", -4, ""},
    ValueCase{"2.50001", 3, ""},
    ValueCase{"2.49999", 2, ""},
    ValueCase{"0.5", 0, ""},
    ValueCase{".6", 1, ""},
    ValueCase{"7.", 7, ""},
    // outside 16 bits: saturated
    ValueCase{"32767", 32767, ""},
    ValueCase{"32768", 32767, ""},
    ValueCase{"-32768", -32768, ""},
    ValueCase{"-40000", -32768, ""},
    ValueCase{"32767.5", 32767, ""},
    ValueCase{"123456789012345678901234567890", 32767, ""},
    // the playfield and slot-0 forms, and their nests
    ValueCase{"w-32", 301, ""},
    ValueCase{"h-10", 451, ""},
    ValueCase{"x+20", 27, ""},
    ValueCase{"y+-5, 1", 95, " 1"},
    ValueCase{"  w- 32,1", 301, "1"},
    ValueCase{"h-w-10", 138, ""},
    ValueCase{"w-40000", 333 - 32767, ""},
    ValueCase{"x+32767", 32767, ""},
    ValueCase{"rnd 5,5, 9", 5, " 9"},
    ValueCase{"rnd5,5", 5, ""},
    ValueCase{"w-rnd 32,32", 301, ""},
    ValueCase{"x+rnd 3,3,x", 10, "x"},
    // upper case is not a form: a plain number that reads 0
    ValueCase{"W-32,4", 0, "4"},
    ValueCase{"RND 1,2", 0, "2"}));

TEST(ScriptValueRandom, RndCoversItsRangeWithOneDrawPerValue) {
    ResetProgramState();
    SeedRnd(7);
    bool seen0 = false, seen300 = false;
    for (int i = 0; i < 20000; ++i) {
        char buf[] = "rnd 0,300";
        uint64_t before = RndCount();
        int16_t v = EvalScriptValue(buf);
        ASSERT_EQ(RndCount() - before, 1u);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 300);
        seen0 |= v == 0;
        seen300 |= v == 300;
    }
    EXPECT_TRUE(seen0);
    EXPECT_TRUE(seen300);
    // Nested: 333 minus 32..64, the inner draws before the outer.
    for (int i = 0; i < 2000; ++i) {
        char buf[] = "w-rnd 32,rnd 64,64";
        uint64_t before = RndCount();
        int16_t v = EvalScriptValue(buf);
        ASSERT_EQ(RndCount() - before, 2u);
        ASSERT_GE(v, 333 - 64);
        ASSERT_LE(v, 333 - 32);
    }
}

TEST(ScriptValueRandom, DrawMatchesTheFormula) {
    ResetProgramState();
    SeedRnd(11);
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i) draws.push_back(Rnd());
    SeedRnd(11);
    for (int i = 0; i < 50; ++i) {
        char buf[] = "rnd -8,8";
        EXPECT_EQ(EvalScriptValue(buf), static_cast<int16_t>(std::floor(draws[i] * 17)) - 8);
    }
}

TEST(ScriptValueRobust, DeepNestsAndLongTextsEndSafely) {
    ResetProgramState();
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "w-";
    deep += "1,2";
    std::vector<char> buf(deep.begin(), deep.end());
    buf.push_back('\0');
    EvalScriptValue(buf.data());   // must not exhaust the stack
    EXPECT_STREQ(buf.data(), "2");

    std::string rnds;
    for (int i = 0; i < 30000; ++i) rnds += "rnd ";
    std::vector<char> buf2(rnds.begin(), rnds.end());
    buf2.push_back('\0');
    EvalScriptValue(buf2.data());
    EXPECT_STREQ(buf2.data(), "");
}

// ---------------------------------------------------------------- lines

struct LineCase {
    const char* line;
    ScriptCommand command;
    const char* args;
};

class ScriptLineSyntax : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineSyntax, SplitsWordAndArguments) {
    const LineCase& c = GetParam();
    char buf[300];
    std::snprintf(buf, sizeof buf, "%s", c.line);
    ScriptLineParts p = ParseScriptLine(buf);
    EXPECT_EQ(p.command, c.command) << '"' << c.line << '"';
    if (c.command != ScriptCommand::Skip) {
        EXPECT_STREQ(p.args, c.args) << '"' << c.line << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Syntax, ScriptLineSyntax, ::testing::Values(
    LineCase{"set 0, 100, -32", ScriptCommand::Set, " 0, 100, -32"},
    LineCase{"    set 1,2,3", ScriptCommand::Set, " 1,2,3"},
    LineCase{"setn 5, 1, 2, 3, 4", ScriptCommand::Setn, " 5, 1, 2, 3, 4"},
    LineCase{"wait 120", ScriptCommand::Wait, " 120"},
    LineCase{"boss 2", ScriptCommand::Boss, " 2"},
    LineCase{"warning", ScriptCommand::Warning, ""},
    LineCase{"warning boss comes", ScriptCommand::Warning, " boss comes"},
    LineCase{"setn", ScriptCommand::Setn, ""},
    LineCase{"", ScriptCommand::Skip, ""},
    LineCase{"      ", ScriptCommand::Skip, ""},
    LineCase{"; set 1,2,3", ScriptCommand::Skip, ""},
    LineCase{"   ;comment", ScriptCommand::Skip, ""},
    LineCase{"\tset 1,2,3", ScriptCommand::Other, " 1,2,3"},
    LineCase{"set\t1,2,3", ScriptCommand::Other, ""},
    LineCase{"SET 1,2,3", ScriptCommand::Other, " 1,2,3"},
    LineCase{"Wait 5", ScriptCommand::Other, " 5"},
    LineCase{"set3,0,0", ScriptCommand::Other, ""},
    LineCase{"bossy 1", ScriptCommand::Other, " 1"},
    LineCase{"\t", ScriptCommand::Other, ""}));

// ---------------------------------------------------------------- whole scripts

struct Event {
    int frame;          // play frame, 1 = the first frame of Play
    bool spawn;
    int slot, kind, x, y, life;
    std::string text;
};

class Recorder : public Tracer {
public:
    HeadlessPlatform* plat = nullptr;
    int playStart = 0;
    std::vector<Event> events;
    int Now() const { return plat->Frame() - playStart + 1; }
    void Spawn(int slot, int kind, int x, int y, int life) override {
        events.push_back({Now(), true, slot, kind, x, y, life, ""});
    }
    void Kill(int, int, int32_t, int) override {}
    void Score(int32_t) override {}
    void Hit(int) override {}
    void ScriptLine(std::string_view text) override { events.push_back({Now(), false, 0, 0, 0, 0, 0, std::string(text)}); }
    std::vector<Event> Spawns() const {
        std::vector<Event> s;
        for (const Event& e : events)
            if (e.spawn) s.push_back(e);
        return s;
    }
    // "frame:kind" of every spawn, for compact comparisons.
    std::vector<std::string> SpawnFrames() const {
        std::vector<std::string> s;
        for (const Event& e : Spawns()) s.push_back(std::to_string(e.frame) + ":" + std::to_string(e.kind));
        return s;
    }
};

// Kinds 40 and up are outside the catalogue: each request is traced and
// counted but leaves its slot free, so nothing on the field moves or fires.
// A live slot of a kind with no behaviour holds the field busy.
constexpr int kHolder = 31;

class ScriptPlay : public test::GameTest {
protected:
    void Play(const std::string& script) {
        Script(1, script);
        StartCommand();
        ASSERT_TRUE(RunUntil([] { return world.GameMode == GameModeValue::Play; }, 100));
        rec.plat = plat.get();
        rec.playStart = plat->Frame();
        tracer = &rec;
    }
    static void Hold() {
        Enemy& e = world.Enemies[kHolder];
        e = Enemy{};
        e.Kind = 200;
        e.Life = 1;
    }
    static void Release() { world.Enemies[kHolder].Life = 0; }
    int Frame() const { return rec.Now(); }   // the frame that runs next
    Recorder rec;
};

using V = std::vector<std::string>;

TEST_F(ScriptPlay, SetSetnAndWaitTiming) {
    Play("; opening wave\r\n"
         "set 40, 100, -32\r\n"
         "set 41, w-132, -32\r\n"
         "setn 3, 42, 100, -32, 10\r\n"
         "wait 30\r\n"
         "set 43, 1, 2\r\n"
         "wait 0\r\n"
         "set 44, 1, 2\r\n"
         "wait 5\r\n"
         "setn 2, 45, 0, 0, 0\r\n"
         "wait -1\r\n");
    Hold();
    Frames(45);
    EXPECT_EQ(rec.SpawnFrames(), (V{"1:40", "1:41", "2:42", "13:42", "24:42", "31:43", "31:44",
                                    "37:45", "38:45"}));
    auto s = rec.Spawns();
    EXPECT_EQ(s[1].x, 201);
    EXPECT_EQ(s[1].y, -32);
    EXPECT_EQ(world.SetnSlots[0].Text[0], '\0');
    EXPECT_EQ(world.SpawnCount, 9);
}

TEST_F(ScriptPlay, WaitIsReleasedWhenTheFieldIsClear) {
    Play("wait 100\nset 40,0,0\nwait 100\nset 41,0,0\n");
    Hold();
    Frames(10);
    Release();           // clear at the end of frame 11: the next line comes in frame 12
    Frames(1);
    Hold();
    Frames(1);
    Hold();              // the second wait holds again
    Frames(30);
    EXPECT_EQ(rec.SpawnFrames(), (V{"12:40"}));
    Release();
    Frames(2);
    EXPECT_EQ(rec.SpawnFrames(), (V{"12:40", "44:41"}));
}

TEST_F(ScriptPlay, NegativeWaitWaitsForTheClearField) {
    Play("wait -5\nset 40,0,0\n");
    Hold();
    Frames(300);
    EXPECT_TRUE(rec.Spawns().empty());
    EXPECT_EQ(world.WaitTimer, -5);   // never counted down
    Release();
    Frames(2);
    EXPECT_EQ(rec.SpawnFrames(), (V{"302:40"}));
}

TEST_F(ScriptPlay, BusyRepeatSlotHoldsAWait) {
    // The slot's text counts toward the sum until its last spawn frees it.
    Play("setn 2, 40, 0, 0, 50\nwait -1\nset 41,0,0\n");
    Frames(60);
    EXPECT_EQ(rec.SpawnFrames(), (V{"2:40", "53:40", "54:41"}));
}

TEST_F(ScriptPlay, WarningThenBossOnTheFortiethWarningFrame) {
    test::WriteFile(folder / "boss.mid", "MThd");
    Play("set 40, 0, 0\n"
         "warning\n"
         "boss 0\n"
         "set 25, x+20, y+96\n"
         "; the end\n"
         "\n"
         "   \n"
         ";\n");
    plat->sounds.clear();
    plat->mci.clear();
    std::vector<int> musicFrames;
    for (int i = 0; i < 60; ++i) {
        size_t before = plat->mci.size();
        int f = Frame();
        Frames(1);
        for (size_t m = before; m < plat->mci.size(); ++m)
            if (plat->mci[m].find("boss.mid") != std::string::npos) musicFrames.push_back(f);
    }
    std::vector<int> warnSounds;
    for (const auto& s : plat->sounds)
        if (s.id == 1006) warnSounds.push_back(s.frame - rec.playStart + 1);
    EXPECT_EQ(warnSounds, (std::vector<int>{2, 10, 18, 26, 34}));
    EXPECT_EQ(musicFrames, (std::vector<int>{2}));

    auto s = rec.Spawns();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].frame, 41);
    EXPECT_EQ(s[1].kind, 128);
    EXPECT_EQ(s[1].slot, 0);
    EXPECT_EQ(s[1].x, 161);
    EXPECT_EQ(s[1].y, 100);
    EXPECT_EQ(s[2].frame, 41);
    EXPECT_EQ(s[2].kind, 25);
    EXPECT_EQ(s[2].x, 161 + 20);   // relative to the boss that took slot 0
    EXPECT_EQ(s[2].y, 100 + 96);
    EXPECT_EQ(world.BossSlot, 0);
    EXPECT_TRUE(Eof(world.ScriptFile));
    EXPECT_EQ(world.WarnTimer, 0);
}

TEST_F(ScriptPlay, WarningCountsDownAndShowsItsPictureBetweenSounds) {
    Picture saved = Pic(PicId::picWarn);
    Pic(PicId::picWarn).Resize(160, 45, 0x55);
    Play("warning\nset 40,0,0\n");
    Frames(1);
    for (int i = 1; i <= 40; ++i) {
        int timer = world.WarnTimer;
        EXPECT_EQ(timer, 41 - i) << "warning frame " << i;
        Frames(1);
        bool shown = timer % 8 != 0;
        // centred: (86, 208) to (245, 252)
        EXPECT_EQ(Ksmap.Row(208)[86] == 0x55, shown) << "warning frame " << i;
        EXPECT_EQ(Ksmap.Row(252)[245] == 0x55, shown) << "warning frame " << i;
        EXPECT_NE(Ksmap.Row(208)[85], 0x55);
        EXPECT_NE(Ksmap.Row(253)[245], 0x55);
    }
    EXPECT_EQ(world.WarnTimer, 0);
    EXPECT_EQ(rec.SpawnFrames(), (V{"41:40"}));
    Pic(PicId::picWarn) = saved;
}

TEST_F(ScriptPlay, IgnoredWordsAndIndents) {
    Play("SET 40,0,0\n"
         "set40,0,0\n"
         "\tset 41,0,0\n"
         "Setn 1, 42, 0, 0, 0\n"
         "WAIT 100\n"
         "warn\n"
         "    set 43, 1, 1\n"
         "set 44,1,1\n");
    Frames(3);
    EXPECT_EQ(rec.SpawnFrames(), (V{"1:43", "1:44"}));
    EXPECT_EQ(world.WarnTimer, 0);
    for (const SetnSlot& s : world.SetnSlots) EXPECT_EQ(s.Text[0], '\0');
}

TEST_F(ScriptPlay, RepeatSlotEvaluatesItsListAfresh) {
    // Kind 40 lands in slot 0 and leaves its X there, so each x+ sees the last one.
    Play("set 40, 50, 0\nsetn 3, 40, x+10, 0, 0\n");
    Frames(5);
    auto s = rec.Spawns();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1].x, 60);
    EXPECT_EQ(s[2].x, 70);
    EXPECT_EQ(s[3].x, 80);
    EXPECT_EQ(rec.SpawnFrames(), (V{"1:40", "2:40", "3:40", "4:40"}));
}

TEST_F(ScriptPlay, SetnEdgeForms) {
    Play("setn 3\n"                        // nothing after the count: the slot stays free
         "setn 0, 40, 0, 0, 0\n"           // a count of 0 never runs out
         "setn -2, 41, 0, 0, 4\n"
         "setn 1, 42, 0, 0, 0\n"
         "setn 1, 43, 0, 0, 0\n"
         "setn 1, 46, 0, 0, 0\n"           // all four busy: dropped
         "wait -1\n");
    Frames(21);
    int k40 = 0, k41 = 0, k42 = 0, k43 = 0, k46 = 0;
    for (const Event& e : rec.Spawns()) {
        k40 += e.kind == 40;
        k41 += e.kind == 41;
        k42 += e.kind == 42;
        k43 += e.kind == 43;
        k46 += e.kind == 46;
    }
    EXPECT_EQ(k40, 20);
    EXPECT_EQ(k41, 4);   // frames 2, 7, 12, 17
    EXPECT_EQ(k42, 1);
    EXPECT_EQ(k43, 1);
    EXPECT_EQ(k46, 0);
    EXPECT_NE(world.SetnSlots[0].Text[0], '\0');
    EXPECT_NE(world.SetnSlots[1].Text[0], '\0');
    EXPECT_EQ(world.SetnSlots[2].Text[0], '\0');
    EXPECT_EQ(world.SetnSlots[3].Text[0], '\0');
}

TEST_F(ScriptPlay, FullTableDropsSpawnsButRepeatCountsRunDown) {
    Play("set 0, 10, 10\n"
         "setn 2, 0, 10, 10, 0\n"
         "wait 5\n"
         "set 40, 1, 2\n");
    for (int i = 0; i < 32; ++i) {
        world.Enemies[i] = Enemy{};
        world.Enemies[i].Kind = 200;
        world.Enemies[i].Life = 1;
    }
    Frames(3);
    EXPECT_TRUE(rec.Spawns().empty());
    EXPECT_EQ(world.SpawnCount, 0);
    EXPECT_EQ(world.SetnSlots[0].Text[0], '\0');   // two requests made, both lost
    world.Enemies[5].Life = 0;
    Frames(3);
    auto s = rec.Spawns();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].frame, 6);
    EXPECT_EQ(s[0].slot, 5);
}

TEST_F(ScriptPlay, LineEndingsAndOverlongLines) {
    std::string longLine = "set 41, 3, 4" + std::string(1000, ' ') + ", 999, 999";
    std::string longSetn = "setn 1, 42, 5, 6, 0," + std::string(5000, '7');
    Play("set 40, 1, 2\n"              // bare LF
         "set 40, 3, 4\r\n"            // CR LF
         + longLine + "\n" + longSetn + "\r\n" +
         "set 43, 7, 8");              // no line end at all
    Frames(3);
    EXPECT_EQ(rec.SpawnFrames(), (V{"1:40", "1:40", "1:41", "1:43", "2:42"}));
    auto s = rec.Spawns();
    EXPECT_EQ(s[2].x, 3);
    EXPECT_EQ(s[2].y, 4);
    EXPECT_EQ(s[4].x, 5);
}

TEST_F(ScriptPlay, TraceShowsEveryCommandLineButNoComments) {
    Play("  ; comment\n\n  set 40,1,1\nfoo bar\nwait 3\nset 41,1,1\n");
    Hold();
    Frames(5);
    std::vector<std::string> lines;
    for (const Event& e : rec.events)
        if (!e.spawn) lines.push_back(std::to_string(e.frame) + ":" + e.text);
    EXPECT_EQ(lines, (V{"1:set 40,1,1", "1:foo bar", "1:wait 3", "4:set 41,1,1"}));
}

TEST_F(ScriptPlay, HugeScriptIsReadOverSeveralFrames) {
    // However long a run of lines without a wait, one frame reads a bounded
    // share of it and the rest follows in the next frames, in order.
    std::string text;
    for (int i = 0; i < 30000; ++i) text += "; filler\n";
    text += "set 40, 1, 1\n";
    for (int i = 0; i < 20000; ++i) text += "set 41, 1, 1\n";
    Play(text);
    Frames(1);
    EXPECT_TRUE(rec.Spawns().empty());
    Frames(20);
    auto s = rec.Spawns();
    ASSERT_EQ(s.size(), 20001u);
    EXPECT_EQ(s[0].kind, 40);
    EXPECT_EQ(world.SpawnCount, 20001);
}

TEST_F(ScriptPlay, BossNumberOutsideTheTableIsAKindWithoutEntry) {
    Play("boss 40000\nboss -200\nset 40000, 1, 1\n");
    Frames(2);
    auto s = rec.Spawns();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].kind, 32767);
    EXPECT_EQ(s[1].kind, -72);
    EXPECT_EQ(s[2].kind, 32767);
    EXPECT_EQ(world.BossSlot, -1);
    for (const Enemy& e : world.Enemies) EXPECT_EQ(e.Life, 0);
}

TEST(ScriptNoFile, StepWithoutAnOpenScriptDoesNothing) {
    ResetProgramState();
    CloseAllFiles();
    world.ScriptFile = 3;
    world.WaitTimer = 0;
    StepScript();
    EXPECT_EQ(world.SpawnCount, 0);
}

} // namespace
} // namespace kv
