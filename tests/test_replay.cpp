// SPDX-License-Identifier: GPL-3.0-or-later
// Replays: the file's reader, the World checksum, and games recorded and
// played back on the headless platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>

#include "base/files.h"
#include "base/game_texts.h"
#include "base/replay_format.h"
#include "base/replay_world.h"
#include "base/rnd.h"
#include "base/seam/host.h"
#include "base/world_fields.h"
#include "platform/headless/autopilot.h"
#include "play/player/score_line.h"
#include "shell/replay_files.h"
#include "shell/replay_session.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;

namespace {

// ---- the reader ----

const char* const kHeader =
    "korvane-replay 1\ngame 1.1\nseed 5\ndraws 40\ndifficulty HARD\nshot MANUAL\ndigest 3\nstars 1 7\ndots 0\ngod 1\n"
    "world MyX 150\nworld SetnSlots.1.Text 6162\nworld Lasers.2.X f1065353216\nplay\n";

// Each event line is checked through the members its kind fills. An "in" line carries dx, dy, b1
// and b2 in that order, so "3 in -1 1 0 1" must give dx -1 and b2 1.
TEST(ReplayReader, ReadsEveryKindOfLine) {
    std::string text = std::string(kHeader) +
                       "0 menu mnuAuto\n0 sum 00000000000000ff\n3 in -1 1 0 1\n9 box 6\n12 set 0 3 1\nend 20 1234 0123456789abcdef\n";
    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(text, r, err)) << err;
    const ReplaySettings& p = r.header.play;
    EXPECT_EQ(r.header.seed, 5u);
    EXPECT_EQ(r.header.draws, 40u);
    EXPECT_EQ(p.difficulty, 2);
    EXPECT_TRUE(p.manualShot);
    EXPECT_EQ(p.digestStage, 3);
    // Only the second number of "stars 1 7" lands in scrStars. The "set 0 3 1" event follows the
    // same order, which is why its scrStars is 3 further down.
    EXPECT_EQ(p.scrStars, 7);
    EXPECT_EQ(p.dsflgDots, 0);
    EXPECT_TRUE(p.god);
    ASSERT_EQ(r.header.world.size(), 3u);
    ASSERT_EQ(r.events.size(), 5u);
    EXPECT_EQ(r.events[0].menu, Mnu::Auto);
    EXPECT_EQ(r.events[1].sum, 0xffu);
    EXPECT_EQ(r.events[2].dx, -1);
    EXPECT_EQ(r.events[2].b2, 1);
    EXPECT_EQ(r.events[3].answer, 6);
    EXPECT_EQ(r.events[4].scrStars, 3);
    EXPECT_TRUE(r.hasFooter);
    EXPECT_EQ(r.lastFrame, 20);
    EXPECT_EQ(r.score, 1234);
    EXPECT_EQ(r.finalSum, 0x0123456789abcdefULL);
}

// The header must survive reading and writing byte for byte, so kHeader has to stay in the exact
// order and spelling the formatter uses. A line added to the format has to be added there too.
TEST(ReplayReader, WritesWhatItReads) {
    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(std::string(kHeader) + "end 0 0 0000000000000000\n", r, err)) << err;
    std::string again = FormatReplayHeader(r.header);
    EXPECT_EQ(again, kHeader);
    ReplayEvent e;
    e.type = ReplayEvent::Input;
    e.frame = 7;
    e.dx = 1;
    e.b1 = 1;
    char buf[64];
    // The formatters return the number of characters written, and that count sizes the string.
    // Members the event leaves alone (dy and b2) come out as 0.
    EXPECT_EQ(std::string(buf, FormatReplayEvent(buf, sizeof buf, e)), "7 in 1 0 1 0\n");
    EXPECT_EQ(std::string(buf, FormatReplayFooter(buf, sizeof buf, 9, -5, 0xabcULL)), "end 9 -5 0000000000000abc\n");
    // The fifth argument is the stage reached. Left out, as in the call before, the footer ends
    // after the checksum with no trailing space.
    EXPECT_EQ(std::string(buf, FormatReplayFooter(buf, sizeof buf, 9, 5, 0xabcULL, 7)), "end 9 5 0000000000000abc 7\n");
}

// A stageReached of 0 means the footer named no stage. It cannot be confused with a written 0,
// because the reader refuses a footer whose stage is 0 or 8.
TEST(ReplayReader, TheFooterMayNameTheStageReached) {
    struct Case { const char* footer; int16_t stage; };
    for (const Case& c : {Case{"end 9 5 0000000000000abc\n", 0}, Case{"end 9 5 0000000000000abc 3\n", 3},
                          Case{"end 9 5 0000000000000abc 7\n", 7}}) {
        Replay r;
        std::string err;
        ASSERT_TRUE(ParseReplay(std::string(kHeader) + c.footer, r, err)) << c.footer << err;
        EXPECT_EQ(r.stageReached, c.stage) << c.footer;
        EXPECT_EQ(r.score, 5);
    }
}

TEST(ReplayReader, AFileCutShortIsReadUpToItsLastWholeLine) {
    Replay r;
    std::string err;
    // The last line, "17 in 0 0", has no newline, so it is dropped without an error. The same kind
    // of short line ending in a newline would be refused as a bad "in".
    ASSERT_TRUE(ParseReplay(std::string(kHeader) + "0 sum 00000000000000ff\n4 in 1 0 0 0\n17 in 0 0", r, err)) << err;
    EXPECT_FALSE(r.hasFooter);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events.back().frame, 4);
}

// Version 2 names the stage scripts of the game; version 1 has none and
// reads as ever.
TEST(ReplayReader, TheStageScriptsOfTheGameComeBackAsWritten) {
    ReplayHeader h;
    h.game = "1.1";
    h.stages = "quick";
    // The second name holds spaces and a percent sign, both of which would break a format that
    // splits lines at single spaces. They are written as %20 and %25 and must be turned back on
    // reading. The hash 42 is written as sixteen hex digits ending in 2a.
    h.scripts = {{"stage1.scb", 0x0123456789abcdefULL}, {"my 100% boss.scb", 42}};
    std::string text = FormatReplayHeader(h);
    EXPECT_NE(text.find("\nstages quick\nscript stage1.scb 0123456789abcdef\nscript my%20100%25%20boss.scb 000000000000002a\n"),
              std::string::npos) << text;
    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(text, r, err)) << err;
    // The test never sets a version on the header it writes, yet the text reads back as version 2.
    EXPECT_EQ(r.header.version, 2);
    EXPECT_EQ(r.header.stages, "quick");
    ASSERT_EQ(r.header.scripts.size(), 2u);
    EXPECT_EQ(r.header.scripts[1].name, "my 100% boss.scb");
    EXPECT_EQ(r.header.scripts[1].hash, 42u);
    EXPECT_EQ(FormatReplayHeader(r.header), text);
    // A version 1 file is written back as version 1.
    ASSERT_TRUE(ParseReplay(std::string(kHeader) + "end 0 0 0000000000000000\n", r, err)) << err;
    EXPECT_EQ(r.header.version, 1);
    // r still held two scripts from the parse before, so this also shows that ParseReplay starts
    // from an empty result instead of adding to what it is given.
    EXPECT_TRUE(r.header.scripts.empty());
    EXPECT_EQ(FormatReplayHeader(r.header), kHeader);
}

// A replay that went through a tool writing CR LF (a mail, an editor on
// another system) reads as the file it was.
TEST(ReplayReader, CrLfLineEndsReadAsTheFileItWas) {
    std::string lf = std::string(kHeader) + "3 in -1 1 0 1\n9 box 6\nend 20 1234 0123456789abcdef\n", crlf;
    // Every LF becomes CR LF, the header's lines included, so both the header reader and the event
    // reader meet the CR.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Replay a, b;
    std::string err;
    ASSERT_TRUE(ParseReplay(lf, a, err)) << err;
    ASSERT_TRUE(ParseReplay(crlf, b, err)) << err;
    EXPECT_EQ(FormatReplayHeader(a.header), FormatReplayHeader(b.header));
    ASSERT_EQ(b.events.size(), a.events.size());
    EXPECT_EQ(b.score, a.score);
    EXPECT_EQ(b.finalSum, a.finalSum);
    // Cut short in the middle of its CR LF, too.
    ASSERT_TRUE(ParseReplay(std::string(kHeader) + "3 in -1 1 0 1\r\n4 in 0 0 0 0\r", b, err)) << err;
    // The "4 in" line ends in a CR without its LF, so it is not a whole line. It is dropped like
    // any other cut line, and only the frame 3 event is left.
    EXPECT_EQ(b.events.size(), 1u);
}

TEST(ReplayReader, RefusesDamagedFilesNamingTheLine) {
    const std::string h = kHeader;
    struct Case { std::string text; int line; const char* says; };
    // Cases that start from "korvane-replay" test the header, and those that start from h test the
    // events and the footer. The reader stops at the first bad line, so a short header such as
    // "speed 3" is refused for that line and not for the lines it lacks. The case with a NUL byte
    // gives its length, 14, because a string built from a plain literal would end at the NUL.
    const Case cases[] = {
        {"", 1, "empty"},
        {"korvane-replay 4\n", 1, "version 4 is not known"},
        {"korvane-replay 0\n", 1, "version 0 is not known"},
        {"korvane-replay 1\nscript stage1.scb 0000000000000000\n", 2, "unknown header line"},
        {"korvane-replay 2\nscript stage1.scb 00\n", 2, "script NAME HASH"},
        {"korvane-replay 2\nscript stage%2.scb 0000000000000000\n", 2, "script NAME HASH"},
        {"korvane-replay 2\nstages mine\n", 2, "stages game|user|quick"},
        {"korvane-replay 2\nstages game\nstages user\n", 3, "once"},
        {"korvane-replay x\n", 1, "not a Korvane replay"},
        {"P6\n333 461\n", 1, "not a Korvane replay"},
        {"korvane-replay 1\ngame 1.1\nplay\n", 3, "lacks a line"},
        {"korvane-replay 1\ngame 1.1\ngame 1.1\n", 3, "twice"},
        {"korvane-replay 1\nspeed 3\n", 2, "unknown header line"},
        {"korvane-replay 1\ngame 1.1\nseed -1\n", 3, "seed"},
        {"korvane-replay 1\ndifficulty MEDIUM\n", 2, "difficulty"},
        {"korvane-replay 1\nstars 1 20\n", 2, "stars"},
        {"korvane-replay 1\ndigest 7\n", 2, "digest"},
        {"korvane-replay 1\nworld Enemies.32.X 1\n", 2, "world field"},
        {"korvane-replay 1\nworld MyX 40000\n", 2, "world field"},
        {"korvane-replay 1\nworld SetnSlots.0.Text 00\n", 2, "world field"},
        {"korvane-replay 1\nworld Lasers.0.X 3\n", 2, "world field"},
        {"korvane-replay 1\ngame 1.1\n", 3, "no \"play\" line"},
        {h + "5 in 2 0 0 0\n", 15, "bad \"in\""},
        {h + "5 in 0 0 0\n", 15, "bad \"in\""},
        {h + "5 menu mnuNothing\n", 15, "bad \"menu\""},
        {h + "5 sum 12\n", 15, "bad \"sum\""},
        {h + "5 sum 000000000000000g\n", 15, "bad \"sum\""},
        {h + "5 jump\n", 15, "unknown line"},
        {h + "9 in 0 0 0 0\n5 in 0 0 0 0\n", 16, "comes after"},
        {h + "-1 in 0 0 0 0\n", 15, "frame number"},
        {h + "x in 0 0 0 0\n", 15, "frame number"},
        {h + "5  in 0 0 0 0\n", 15, "one space"},
        {h + "5 in 0\r0 0 0\n", 15, "not a text line"},
        {h + "5 in 0 0 0 0\r\r\n", 15, "not a text line"},
        {h + std::string("5 in 0\0 0 0 0\n", 14), 15, "not a text line"},
        {h + "\n", 15, "empty"},
        {h + "end 3 0 0000000000000000\n4 in 0 0 0 0\n", 16, "after the footer"},
        {h + "9 in 0 0 0 0\nend 3 0 0000000000000000\n", 16, "lies before"},
        {h + "end 3 0\n", 15, "footer"},
        {h + "end 3 0 0000000000000000 8\n", 15, "footer"},
        {h + "end 3 0 0000000000000000 0\n", 15, "footer"},
        {h + "end 3 0 0000000000000000 2 1\n", 15, "footer"},
    };
    for (const Case& c : cases) {
        Replay r;
        std::string err;
        EXPECT_FALSE(ParseReplay(c.text, r, err)) << c.text;
        // Searching backwards from position 0 can only match at the start, so the message has to
        // begin with "line N: " and not merely contain it.
        EXPECT_EQ(err.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << c.text << " -> " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.text << " -> " << err;
    }
}

// ---- the checksum ----

// Every byte of the World is either a visited field, one of the two fields
// left out on purpose, or padding the compiler had to put before the next
// field: a field added to the World but not to the visitor shows as a gap.
TEST(ReplayChecksum, CoversEveryFieldOfTheWorld) {
    // Only the addresses and sizes of the fields matter here; their values are never looked at.
    static World w;
    struct Range { size_t at, size, align; };
    std::vector<Range> ranges;
    auto base = reinterpret_cast<const char*>(&w);
    // Stores a field as its offset from the start of the World, with the alignment needed later to
    // tell padding from a forgotten field.
    auto add = [&](const void* p, size_t size, size_t align) { ranges.push_back({size_t(static_cast<const char*>(p) - base), size, align}); };
    // The two fields the visitor leaves out are added by hand, as two bytes each. If either
    // changes its type, these numbers must change with it.
    add(&w.FpsFrames, 2, 2);
    add(&w.SoundOn, 2, 2);
    // For an array field the alignment is that of its element, since an array is placed like its
    // first element.
    VisitWorld(w, [&](const FieldPlace&, auto& v) { add(&v, sizeof v, alignof(std::remove_all_extents_t<std::remove_reference_t<decltype(v)>>)); });
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.at < b.at; });
    size_t end = 0;
    for (const Range& r : ranges) {
        ASSERT_GE(r.at, end) << "fields overlap at byte " << r.at;
        // Rounds the end of the last field up to the alignment of the next. With end 6 and an
        // alignment of 4 this gives 8, so a field at 8 is fine, while one at 12 means four bytes
        // nobody visited. The first field must sit at byte 0, because end starts at 0.
        size_t padded = (end + r.align - 1) / r.align * r.align;
        EXPECT_EQ(r.at, padded) << "bytes " << end << ".." << r.at << " of the World are not visited";
        end = r.at + r.size;
    }
    // Nothing follows the last field, so the tail is checked against the size of the whole World,
    // rounded up to its own alignment. A tail field smaller than that rounding can hide in the
    // padding of this check.
    EXPECT_EQ((end + alignof(World) - 1) / alignof(World) * alignof(World), sizeof(World)) << "the World's last fields are not visited";
}

// Changes one field at a time and puts it back before the next, so each change is measured alone
// against the same base checksum. A field that leaves the checksum as it was is reported by group,
// index and name.
TEST(ReplayChecksum, ChangesWithEveryFieldAndTheGeneratorButNotWithPaddingOrTheSwitches) {
    static World saved;
    world = World{};
    SeedRnd(3);
    const uint64_t base = WorldChecksum();
    int changed = 0, fields = 0;
    VisitWorld(world, [&](const FieldPlace& p, auto& v) {
        ++fields;
        // The old value is kept as raw bytes because v may be a number or a char array, and an
        // array cannot be assigned.
        unsigned char keep[sizeof v];
        std::memcpy(keep, &v, sizeof v);
        // The only arrays visited are texts, which start out empty here, so a first character is
        // enough to make a difference. Numbers go up by one and are cast back, because the
        // addition may widen a small integer to int.
        if constexpr (std::is_array_v<std::remove_reference_t<decltype(v)>>) v[0] = 'x';
        else v = static_cast<std::remove_reference_t<decltype(v)>>(v + 1);
        if (WorldChecksum() != base) ++changed;
        else ADD_FAILURE() << p.group << "." << p.groupIndex << "." << p.field << "." << p.fieldIndex;
        std::memcpy(&v, &keep, sizeof v);
    });
    EXPECT_EQ(changed, fields);
    world.FpsFrames = 9;
    world.SoundOn = -1;
    // Text behind a repeat slot's end is never read.
    world.SetnSlots[0].Text[100] = 'q';
    EXPECT_EQ(WorldChecksum(), base);
    // One draw changes no field of the World, so the difference must come from the generator's
    // state. That is what lets a playback notice a wrong seed before any field differs.
    Rnd();
    EXPECT_NE(WorldChecksum(), base);
}

TEST(ReplayChecksum, TheWorldWrittenAsTextComesBackExactly) {
    world = World{};
    // The values are chosen to be hard to carry as text: a negative number, the lowest 16-bit
    // value, a float with no exact decimal form, a negative zero that compares equal to zero, and
    // a text with spaces, commas and a byte outside ASCII.
    world.Score = -123456;
    world.Enemies[31].Work[7] = -32768;
    world.Lasers[3].VY = -0.1f;
    world.Lasers[4].X = -0.0f;
    std::strcpy(world.SetnSlots[2].Text, "set 3,100,-70 \xff");
    const uint64_t sum = WorldChecksum();
    // Name and value are read as words split at white space, so the spaces in the slot's text must
    // not appear as spaces in its value. Texts travel as hex digits, as in the header line where
    // 6162 stands for "ab".
    std::istringstream lines(WorldFieldLines());
    static World copy;
    copy = World{};
    std::string name, value;
    while (lines >> name >> value) ASSERT_TRUE(SetWorldField(copy, name, value)) << name;
    // WorldChecksum reads the global world, so the copy is moved there to be measured. No number
    // is drawn in between, so the generator's part of the checksum is the same both times.
    world = copy;
    EXPECT_EQ(WorldChecksum(), sum);
}

// The header's "draws" line makes a playback start some way into the random sequence, so skipping
// must leave the same state as drawing. The counts include 0, which must change nothing.
TEST(ReplayRnd, SkippingDrawsLandsWhereDrawingThemDoes) {
    for (uint64_t n : {0ull, 1ull, 2ull, 97ull, 100000ull}) {
        SeedRnd(11);
        for (uint64_t i = 0; i < n; ++i) Rnd();
        RndStateWords a = RndState();
        SeedRnd(11);
        SkipRnd(n);
        RndStateWords b = RndState();
        EXPECT_EQ(a.state, b.state) << n;
        // The count starts again with each SeedRnd, and skipped draws count like real ones.
        EXPECT_EQ(RndCount(), n);
    }
}

// ---- recording and playing back ----

class StringSink : public ReplaySink {
public:
    // Keeps a reference and no copy, so the string must outlive the sink. Record declares its text
    // before the recorder for that reason.
    explicit StringSink(std::string& out) : out_(out) {}
    void Write(const char* d, size_t n) override { out_.append(d, n); }
private:
    std::string& out_;
};

class ReplayGame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStages();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT skips its own SetTap(nullptr) and leaves the tap
        // pointing at a recorder or player that is already gone. Clearing it first keeps the rest
        // of the teardown from calling into it.
        SetTap(nullptr);
        GameTest::TearDown();
    }
    // Plays `frames` runner frames with the autopilot and the given input,
    // recording the first game; between lets a test act between frames.
    std::string Record(const std::vector<InputEvent>& input, int frames, std::function<void(int)> between = nullptr) {
        std::string text;
        bool opened = false;
        // The recorder asks for a sink when a game starts. The second request gets none, so a game
        // begun after the first does not run on into the same text.
        ReplayRecorder rec([&]() -> std::unique_ptr<ReplaySink> {
            if (opened) return nullptr;
            opened = true;
            return std::make_unique<StringSink>(text);
        });
        rec.god = true;
        SetTap(&rec);
        plat->SetInput(input);
        for (int i = 0; i < frames; ++i) {
            // Runs before BeginFrame, so what the callback changes falls between two frames and
            // counts for the frame about to run.
            if (between) between(plat->Frame());
            plat->BeginFrame();
            // The autopilot acts after the frame has begun and before the game runs, so its keys
            // are in place when RunFrame reads them.
            Autopilot(*plat);
            RunFrame();
            plat->EndFrame();
        }
        rec.Stop();
        // The tap is a plain pointer to the local recorder and has to be cleared before the
        // function returns.
        SetTap(nullptr);
        return text;
    }
    // A program started afresh (another seed, other settings) plays it back.
    ReplayPlayer::Outcome Play(const std::string& text, int32_t* frames = nullptr, int32_t* desync = nullptr) {
        Replay r;
        std::string err;
        EXPECT_TRUE(ParseReplay(text, r, err)) << err;
        // The order matters: old state goes first, then the new platform is installed, and only
        // then does StartUp run on it. The new platform has no scripted input and no queued
        // answers, and the loop below never calls the autopilot, so whatever moves the game has to
        // come from the replay.
        ResetProgramState();
        plat = std::make_unique<HeadlessPlatform>(folder.string());
        SetPlatform(plat.get());
        // The recordings carry seed 1, so starting from 99 makes the playback fail unless the
        // header's seed is put in place.
        StartUp(99);
        world.GameMode = Title;
        ReplayPlayer p(std::move(r));
        SetTap(&p);
        // Begin comes after SetTap, so the player is already hooked in when it sets up the
        // recorded game.
        p.Begin();
        // The limit keeps a playback that never ends from hanging the test. The outcome is then
        // still Playing, which no caller accepts.
        for (int i = 0; i < 100000 && p.outcome() == ReplayPlayer::Outcome::Playing; ++i) {
            plat->BeginFrame();
            RunFrame();
            plat->EndFrame();
        }
        SetTap(nullptr);
        if (frames) *frames = p.framesPlayed();
        if (desync) *desync = p.desyncFrame();
        return p.outcome();
    }
    static InputEvent Menu(int frame, Mnu m) {
        InputEvent e;
        e.type = InputEvent::Menu;
        e.frame = frame;
        e.menu = m;
        return e;
    }
};

TEST_F(ReplayGame, AGameWithPausesShotModesSettingsAndAResetPlaysBackTheSame) {
    std::string text = Record({Menu(1, Mnu::Start), Menu(300, Mnu::Manual), Menu(400, Mnu::Pause), Menu(410, Mnu::Pause),
                               Menu(600, Mnu::Auto), Menu(1500, Mnu::Break)},
                              1600, [](int f) {
                                  if (f == 800) settings.scrStars = 4;   // as the settings dialog's OK would
                              });
    // The change of scrStars at frame 800 came through no menu, so the recorder has to notice it
    // by itself and write it as " set 1 4 1".
    for (const char* line : {" menu mnuManual\n", " menu mnuPause\n", " menu mnuAuto\n", " menu mnuBreak\n", " set 1 4 1\n", "\nend "})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    int32_t frames = 0;
    EXPECT_EQ(Play(text, &frames), ReplayPlayer::Outcome::Ok);
    // The game starts around frame 1 and is reset around frame 1500. More than 1400 frames played
    // shows that the playback got past the pause and both shot mode changes.
    EXPECT_GT(frames, 1400);
    EXPECT_EQ(world.GameMode, Title);
}

TEST_F(ReplayGame, TheDigestPromptsAnswerIsPlayedBack) {
    settings.flgDigest = 1;
    settings.DigestStage = 0;
    plat->QueueAnswer(Answer::Yes);   // play the stage again; the second prompt takes the default, No
    std::string text = Record({Menu(1, Mnu::Start)}, 7000);
    EXPECT_NE(text.find(" box 6\n"), std::string::npos);
    EXPECT_NE(text.find(" box 7\n"), std::string::npos);
    // With the prompt switched off here and no answer queued on the platform Play makes, both the
    // prompts and their answers (6 for Yes, 7 for No) must come from the recording.
    settings.flgDigest = 0;
    EXPECT_EQ(Play(text), ReplayPlayer::Outcome::Ok);
}

TEST_F(ReplayGame, AChangedInputOrSeedIsFoundAtTheNextChecksum) {
    std::string text = Record({Menu(1, Mnu::Start)}, 700);
    // The first input line after frame 250: its direction turned round.
    size_t lineStart = 0;
    int frame = -1;
    // Each hit is the space before "in", so the text from the start of its line up to the hit is
    // the frame number. The loop stops at the first frame above 250, and the ASSERT after it
    // catches a recording without one.
    for (size_t at = text.find(" in "); at != std::string::npos; at = text.find(" in ", at + 1)) {
        lineStart = text.rfind('\n', at) + 1;
        frame = std::stoi(text.substr(lineStart, at - lineStart));
        if (frame > 250) break;
    }
    ASSERT_GT(frame, 250);
    std::string moved = text;
    size_t dx = text.find(" in ", lineStart) + 4;
    // Only the first number after " in " is replaced: 1 becomes -1, and 0 or -1 becomes 1, so the
    // direction always differs from the recorded one.
    moved.replace(dx, moved.find(' ', dx) - dx, moved[dx] == '1' ? "-1" : "1");
    int32_t desync = -1;
    EXPECT_EQ(Play(moved, nullptr, &desync), ReplayPlayer::Outcome::Desync);
    // Checksums are written every 100 frames. An input changed at frame 253 shows at (253 / 100 +
    // 1) * 100 = 300. One changed at frame 300 itself shows only at 400, since the formula takes
    // that frame's sum to come before its input.
    EXPECT_EQ(desync, (frame / 100 + 1) * 100);

    std::string reseeded = text;
    reseeded.replace(reseeded.find("seed 1\n"), 7, "seed 2\n");
    EXPECT_EQ(Play(reseeded, nullptr, &desync), ReplayPlayer::Outcome::Desync);
    // The checksum covers the generator, so a wrong seed is found at the very first sum, at frame
    // 0.
    EXPECT_EQ(desync, 0);
}

TEST_F(ReplayGame, AFileCutShortPlaysToItsEnd) {
    std::string text = Record({Menu(1, Mnu::Start)}, 700);
    size_t sum = text.find("\n400 sum ");
    ASSERT_NE(sum, std::string::npos);
    // Keeps everything up to and including the "400 sum" line and adds "40", the start of a line
    // that was never finished. The search starts at sum + 1 to step over the newline in front of
    // that line.
    std::string cut = text.substr(0, text.find('\n', sum + 1) + 1) + "40";
    int32_t frames = 0;
    EXPECT_EQ(Play(cut, &frames), ReplayPlayer::Outcome::Ok);
    // Frames 0 to 400 make 401. Without a footer, the last whole line decides where the playback
    // ends, and that end still counts as Ok.
    EXPECT_EQ(frames, 401);
}

TEST_F(ReplayGame, PlaybackLeavesThePlayersSettingsAndHighScoresAsTheyWere) {
    std::string text = Record({Menu(0, Mnu::Hard), Menu(1, Mnu::Start), Menu(200, Mnu::Manual)}, 900);
    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(text, r, err)) << err;
    ResetProgramState();
    plat = std::make_unique<HeadlessPlatform>(folder.string());
    SetPlatform(plat.get());
    StartUp(5);
    world.GameMode = Title;
    // Set so low that the replayed game beats all three. The later check that Score is above 3
    // proves it did, so unchanged high scores mean they were protected and not merely unbeaten.
    settings.HiScoreEasy = 1, settings.HiScoreNormal = 2, settings.HiScoreHard = 3;
    settings.scrStars = 9;
    ReplayPlayer p(std::move(r));
    SetTap(&p);
    p.Begin();
    EXPECT_TRUE(Checked(Mnu::Hard));
    // Runs past the recorded switch to manual shots at frame 200, so the check below sees the
    // recorded mode and not the one the game began with.
    for (int i = 0; i < 300; ++i) Frames(1);
    // The player's own shot-mode keys and Start do nothing to the recorded game.
    MenuCommand(Mnu::Auto);
    MenuCommand(Mnu::Start);
    EXPECT_TRUE(Checked(Mnu::Manual));
    for (int i = 0; i < 2000 && p.outcome() == ReplayPlayer::Outcome::Playing; ++i) Frames(1);
    EXPECT_EQ(p.outcome(), ReplayPlayer::Outcome::Ok);
    EXPECT_GT(world.Score, 3);
    EXPECT_EQ(settings.HiScoreEasy, 1);
    EXPECT_EQ(settings.HiScoreNormal, 2);
    EXPECT_EQ(settings.HiScoreHard, 3);
    EXPECT_EQ(settings.scrStars, 9);
    // Difficulty and shot mode return to the player's own once the playback is over, though the
    // recording ran on Hard and ended on Manual.
    EXPECT_TRUE(Checked(Mnu::Normal));
    EXPECT_TRUE(Checked(Mnu::Auto));
}

// The desktop session asks for a save while a replay plays, with the
// player's own stages in use: neither score file takes the replayed game's
// high scores, and both sets are live as they were once it ends.
TEST_F(ReplayGame, ASaveDuringAReplayKeepsTheReplayedHighScoresOutOfBothFiles) {
    namespace fs = std::filesystem;
    std::string text = Record({Menu(1, Mnu::Start)}, 300);
    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(text, r, err)) << err;
    const fs::path stages = folder / "mine";
    fs::create_directories(stages);
    fs::copy_file(folder / "stage1.scb", stages / "stage1.scb");
    auto slurp = [](const fs::path& p) {
        std::string t;
        TheHost().ReadFile(p.string(), t, 4096);
        return t;
    };
    // The two files start with different high scores, 1, 2, 3 for the game's own stages and 10,
    // 20, 30 for the player's, so a value that ends up in the wrong file or set can be told apart.
    kv::test::WriteFile(folder / kSettingsFileName, "1740,1800,1,1,1,1,1,1,19,0,0,1,2,3,3,2,1,0\r\n");
    kv::test::WriteFile(folder / kUserScoresFileName, "easy=10\r\nnormal=20\r\nhard=30\r\n");
    ResetProgramState();
    // Set after the reset and before StartUp, so that the program starts with the player's stages
    // and their high scores live, as the ASSERT below confirms.
    SetUserStageFolder(stages.string());
    plat = std::make_unique<HeadlessPlatform>(folder.string());
    plat->keepSettings = true;
    SetPlatform(plat.get());
    StartUp(5);
    world.GameMode = Title;
    ASSERT_EQ(LiveHighScores(), StageSource::UserStages);
    ReplayPlayer p(std::move(r));
    SetTap(&p);
    p.Begin();
    // The recording is 300 frames long, so after 50 the save is sure to fall in the middle of the
    // playback.
    for (int i = 0; i < 50; ++i) Frames(1);
    ASSERT_EQ(p.outcome(), ReplayPlayer::Outcome::Playing);
    settings.HiScoreNormal = 999999;   // the replayed game beating the live high score
    SaveSettings();
    EXPECT_EQ(ParseSettingsLine(slurp(folder / kSettingsFileName)).HiScoreNormal, 2);
    EXPECT_EQ(ReadUserStageScores(folder.string()), (HighScoreSet{10, 20, 30}));
    p.Stop();
    // Checks the sets in memory after Stop, where the checks above read the files during the
    // playback. The 999999 must be gone from both.
    EXPECT_EQ(HighScoresOf(StageSource::Game), (HighScoreSet{1, 2, 3}));
    EXPECT_EQ(HighScoresOf(StageSource::UserStages), (HighScoreSet{10, 20, 30}));
    SetTap(nullptr);
    SetUserStageFolder("");
}

// A replay folder that cannot be written: the game is played all the same,
// and its score line says so once the game has started.
TEST_F(ReplayGame, AGameThatCannotBeRecordedSaysSoInTheScoreLine) {
    // /dev/null is not a folder, so nothing can be created below it, whatever rights the test runs
    // with.
    ReplayRecorder rec([] { return OpenReplayInFolder("/dev/null/replays"); });
    SetTap(&rec);
    MenuCommand(Mnu::Start);
    Frames(1);
    EXPECT_FALSE(rec.Recording());
    EXPECT_NE(world.GameMode, Title);
    EXPECT_EQ(scoreLine.lblPlus, TextOf(Text::ReplayNotSaved));
    SetTap(nullptr);
}

// Break is the one command tried here that gets through to a running playback; Start and the shot
// modes are ignored, as an earlier test shows. The outcome is Stopped and not Desync, because the
// player chose to end it.
TEST_F(ReplayGame, ThePlayersResetEndsThePlayback) {
    std::string text = Record({Menu(1, Mnu::Start)}, 900);
    Replay r;
    std::string err;
    ASSERT_TRUE(ParseReplay(text, r, err));
    ReplayPlayer p(std::move(r));
    SetTap(&p);
    p.Begin();
    Frames(100);
    MenuCommand(Mnu::Break);
    EXPECT_EQ(p.outcome(), ReplayPlayer::Outcome::Stopped);
    EXPECT_EQ(world.GameMode, Title);
}

// ---- the replay folder ----

TEST(ReplayFolder, AGameIsNamedForItsScoreAndOnlyTheNewest100AreKept) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("korvane-replays-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // 104 old games with rising times in their names, 100000 to 100103. The new one makes 105, so
    // the five oldest must go: 100004 is the last removed and 100005 the first kept.
    for (int i = 0; i < 104; ++i) kv::test::WriteFile(dir / ("20200101-" + std::to_string(100000 + i) + "-EASY-1.kvr"), "x");
    kv::test::WriteFile(dir / "notes.txt", "kept");
    std::unique_ptr<ReplaySink> sink = OpenReplayInFolder(dir.string());
    ASSERT_TRUE(sink);
    sink->Write("abc\n", 4);
    sink->Finish(10, 4321, 2);
    int kvr = 0;
    bool named = false;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (e.path().extension() == ".kvr") ++kvr;
        // Date and time take 15 characters, as in "20200101-100000", and "-HARD-4321.kvr" takes
        // 14, which makes 29. The date itself depends on the clock and is not compared. Difficulty
        // 2 is written as HARD.
        if (n.size() == 29 && n.substr(15) == "-HARD-4321.kvr") named = true;
    }
    EXPECT_EQ(kvr, 100);
    EXPECT_TRUE(named);
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    EXPECT_FALSE(fs::exists(dir / "20200101-100004-EASY-1.kvr"));
    EXPECT_TRUE(fs::exists(dir / "20200101-100005-EASY-1.kvr"));

    // A game with no frame leaves nothing behind.
    std::unique_ptr<ReplaySink> empty = OpenReplayInFolder((dir / "new").string());
    ASSERT_TRUE(empty);
    // Opening the folder has already created it, so it stays, and only the game's file is taken
    // away when Finish is told of 0 frames.
    empty->Finish(0, 0, 1);
    EXPECT_TRUE(fs::is_empty(dir / "new"));
    fs::remove_all(dir);
}

// The same on the machine's own disk: what the umask lets through, a frame
// readable before the game ends, and which entries count as files.
TEST(ReplayFolder, OnDiskTheFolderTakesTheUmasksModeAndEachFrameIsThereAtOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("korvane-replays-disk-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The umask belongs to the whole process, so it is put back right after the call. Folders made
    // with mode 0777 under 027 come out as 0750, and both missing levels must get it as well as
    // the last one.
    mode_t umaskBefore = ::umask(027);
    std::unique_ptr<ReplaySink> sink = OpenReplayInFolder((dir / "a" / "b").string());
    ::umask(umaskBefore);
    ASSERT_TRUE(sink);
    for (const fs::path& folder : {dir, dir / "a", dir / "a" / "b"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0750u) << folder;
    }
    sink->Write("abc\n", 4);
    std::vector<std::string> names = TheHost().ListFolder((dir / "a" / "b").string());
    ASSERT_EQ(names.size(), 1u);
    // Reads through a second handle while the sink is still open and unfinished, so the bytes must
    // have left the sink's own buffer by the time Write returns.
    std::ifstream in(dir / "a" / "b" / names[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abc\n");
    sink.reset();

    fs::path list = dir / "list";
    // A folder does not count as a file even with the right ending. A link counts by what it
    // points to, so the one to file.kvr is listed and the dangling one is not.
    fs::create_directories(list / "folder.kvr");
    kv::test::WriteFile(list / "file.kvr", "x");
    fs::create_symlink("file.kvr", list / "link.kvr");
    fs::create_symlink("missing.kvr", list / "dangling.kvr");
    names = TheHost().ListFolder(list.string() + "/");
    // The order of a folder's entries is up to the file system, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file.kvr", "link.kvr"}));
    EXPECT_TRUE(TheHost().ListFolder((dir / "none").string()).empty());
    fs::remove_all(dir);
}

} // namespace
