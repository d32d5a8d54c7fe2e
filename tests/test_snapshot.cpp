// SPDX-License-Identifier: GPL-3.0-or-later
// Saved states: put back in memory and from their file, the music following
// them, the rewind ring, and jumps about a replay being played.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "base/menu.h"
#include "base/program_state.h"
#include "base/replay_world.h"
#include "game/rewind_buffer.h"
#include "game/snapshot.h"
#include "media/render/surface.h"
#include "platform/headless/autopilot.h"
#include "play/player/damage.h"
#include "play/player/score_line.h"
#include "shell/replay_seek.h"
#include "shell/replay_session.h"
#include "shell/shell.h"
#include "support/fixture.h"

// Every allocation of the test program is counted, so that a copy into a
// state that allocates shows.
namespace {
// Tests read this twice and use the difference, so allocations made earlier do not matter. It is
// atomic because any thread may allocate, and its constant start value makes it ready before
// static constructors run.
std::atomic<long> allocations{0};
}
// GCC takes the malloc inside for the allocation the free below is matched to.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Replacing the global operator covers the whole program, library containers included; the
    // standard array form comes through here too unless it is replaced itself.
    ++allocations;
    // malloc(0) may return null, which would look like a failed allocation, so at least one byte
    // is asked for.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above came from malloc and must go back through free. The sized form
// below does the same, since either may be called for a given object.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace kv;
using kv::test::GameTest;

namespace {

// Most tests here follow one pattern: play a while, take a state, note the checksum of each
// following frame, put the state back and play the same stretch again. Equal checksums mean that
// the state held everything the run depends on, the random numbers included.
class SnapshotTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(KORVANE_DATA_DIR) / "stage1.scb", folder / "stage1.scb");
    }
    // Frames as the runner plays them with --autopilot: the ship steers
    // and fires by the World, so the same state gives the same input.
    void Play(int n) {
        for (int i = 0; i < n && !plat->Quitting(); ++i) {
            plat->BeginFrame();
            // The autopilot has to press its keys before RunFrame, or the frame would run on the
            // input of the frame before.
            Autopilot(*plat);
            RunFrame();
            plat->EndFrame();
        }
    }
    // The checksum after each of n frames.
    std::vector<uint64_t> Sums(int n) {
        // Keeping a sum for each frame, rather than one at the end, lets a failed comparison show
        // the first frame that went another way.
        std::vector<uint64_t> s;
        for (int i = 0; i < n; ++i) {
            Play(1);
            s.push_back(WorldChecksum());
        }
        return s;
    }
    void StartGame(int frames) {
        MenuCommand(Mnu::Start);
        Play(frames);
        // The enumerator is qualified because the fixture's own Play method hides it here. A
        // failed assertion leaves only this helper, so the calling test would still run on.
        ASSERT_EQ(world.GameMode, kv::Play);
    }
};

TEST_F(SnapshotTest, PutBackTheGameGoesOnAsBefore) {
    StartGame(300);
    Snapshot s;
    TakeSnapshot(s);
    // Read before the sums are taken, as playing draws further numbers.
    const uint64_t rndBefore = RndCount();
    const std::vector<uint64_t> first = Sums(400);
    // Guards the test itself: a stretch in which nothing happened would compare equal and prove
    // little.
    ASSERT_GT(world.KillCount, 0) << "the stretch should see shots, kills and script lines";
    RestoreSnapshot(s);
    EXPECT_EQ(RndCount(), rndBefore);
    EXPECT_EQ(Sums(400), first);
}

TEST_F(SnapshotTest, PutBackTwiceFromOneState) {
    // The state's stage script place stays its own however far the game reads on.
    StartGame(100);
    Snapshot s;
    TakeSnapshot(s);
    const std::vector<uint64_t> first = Sums(300);
    // Two rounds are needed. A restore that used up or moved on the state's own script place would
    // pass the first and fail the second.
    for (int round = 0; round < 2; ++round) {
        RestoreSnapshot(s);
        EXPECT_EQ(Sums(300), first) << "round " << round;
    }
}

TEST_F(SnapshotTest, PutBackFromTheStageBefore) {
    // A rewind or a load over a stage start: the next stage's script is
    // closed again and the last one read on from its place.
    std::filesystem::copy_file(std::filesystem::path(KORVANE_DATA_DIR) / "stage2.scb", folder / "stage2.scb");
    StartGame(200);
    Snapshot s;
    TakeSnapshot(s);
    const std::vector<uint64_t> first = Sums(200);
    // The second stage is entered by hand, without playing the first to its end.
    world.StageNo = 2;
    StartStage(2);
    Play(100);
    ASSERT_EQ(world.StageNo, 2);
    RestoreSnapshot(s);
    EXPECT_EQ(world.StageNo, 1);
    EXPECT_EQ(Sums(200), first);
    // The restore must close the script of stage 2 and leave that of stage 1 open. A count of 2
    // would mean a file left behind, 0 that the old one was not opened again.
    int open = 0;
    for (const StageFile& f : programState.files.open) open += f.IsOpen();
    EXPECT_EQ(open, 1);
}

TEST_F(SnapshotTest, TheFileFormGoesOnAsTheStateDoes) {
    StartGame(250);
    Snapshot s;
    TakeSnapshot(s);
    // A value that play did not produce, so finding it after the read shows that it went through
    // the file.
    s.frame = 1234;
    const std::string path = (folder / "a.kvs").string();
    std::string err;
    ASSERT_TRUE(WriteSnapshotFile(path, s, err)) << err;
    // The game moves on after the file is written, so the restore has real differences to undo.
    const std::vector<uint64_t> first = Sums(300);
    Snapshot read;
    ASSERT_TRUE(ReadSnapshotFile(path, read, err)) << err;
    EXPECT_EQ(read.frame, 1234);
    RestoreSnapshot(read);
    EXPECT_EQ(Sums(300), first);
}

TEST_F(SnapshotTest, TheFileFormKeepsEveryPart) {
    StartGame(120);
    // Switches the shot mode, so the label checked below is M.
    MenuCommand(Mnu::Manual);
    Snapshot s;
    TakeSnapshot(s);
    std::string text = FormatSnapshot(s), err;
    Snapshot read;
    ASSERT_TRUE(ParseSnapshot(text, read, err)) << err;
    // Writing the state that was read must give the same text again, which covers every part the
    // text form has. The checks after it compare some parts with the state itself, where a loss on
    // writing would not show in the text.
    EXPECT_EQ(FormatSnapshot(read), text);
    EXPECT_EQ(read.rnd, s.rnd);
    // The bound is inclusive: slot kMaxFiles exists and is compared too.
    for (int i = 0; i <= ProgramState::Files::kMaxFiles; ++i) EXPECT_EQ(read.files[i], s.files[i]) << "file " << i;
    EXPECT_EQ(read.scoreLine.lblShotmode, "M");
    EXPECT_EQ(read.scoreLine.lblScore, scoreLine.lblScore);
}

TEST_F(SnapshotTest, DamagedFilesAreRefusedWithTheirReason) {
    StartGame(60);
    Snapshot s;
    TakeSnapshot(s);
    const std::string good = FormatSnapshot(s);
    // Takes a body without its sum line and adds a fresh one, a 64-bit FNV-1a hash printed as
    // sixteen hex digits. The rows using it are then refused for their contents and not for a
    // wrong sum.
    auto resum = [](std::string body) {
        // A body whose own sum is right: what is wrong is inside it.
        uint64_t h = 0xcbf29ce484222325ULL;
        // The bytes are taken as unsigned, since a negative char would be sign-extended and
        // disturb the upper bits of the hash.
        for (unsigned char c : body) h = (h ^ c) * 0x100000001b3ULL;
        char sum[40];
        std::snprintf(sum, sizeof sum, "sum %016llx\n", static_cast<unsigned long long>(h));
        return body + sum;
    };
    // Cuts at the last "sum ", so only the closing line is dropped even if the text occurs
    // earlier.
    const std::string body = good.substr(0, good.rfind("sum "));
    std::string flipped = good;
    // The text searched for is 12 characters long, so this is the first digit of the score.
    // Flipping its lowest bit turns one digit into another, 4 into 5 or 8 into 9, so the line
    // stays well formed and only the sum gives it away.
    flipped[good.find("world Score ") + 12] ^= 1;
    // `says` is a fragment that the message must contain, not the whole message. The rows with
    // resum add one bad line to a good body: 70000 is beyond the 32767 an int16_t can hold, and
    // 6100 is hex for the letter a followed by a zero byte.
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"another file", "korvane-replay 2\n", "is not a saved game state"},
        {"empty", "", "is not a saved game state"},
        {"a later version", "korvane-state 2\n" + good.substr(good.find('\n') + 1), "another version"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"its last line cut", good.substr(0, good.size() - 3), "cut short"},
        {"a byte changed", flipped, "checksum"},
        {"an unknown field", resum(body + "world Nowhere 3\n"), "the field Nowhere"},
        {"a field out of range", resum(body + "world MyX 70000\n"), "the field MyX"},
        {"a ring's index beside its ring", resum(body + "world DotNext 88\n"), "the field DotNext"},
        {"an explosion index beside its ring", resum(body + "world BombNext -1\n"), "the field BombNext"},
        {"a boss slot beside the table", resum(body + "world BossSlot 32\n"), "the field BossSlot"},
        {"a text with a zero byte", resum(body + "world SetnSlots.0.Text 6100\n"), "the field SetnSlots.0.Text"},
        {"a file number out of range", resum(body + "file 9 0 0 x61\n"), "line"},
        {"a game menu item unknown", resum(body + "menu mnuFps 1 1\n"), "line"},
        {"a text not in hex", resum(body + "line lblPlus xzz\n"), "line"},
    };
    for (const Case& c : cases) {
        Snapshot into;
        // A marker for the target state: if it still reads 77 after the refusal, the parser has
        // not written its half-read result into it.
        into.frame = 77;
        std::string err;
        EXPECT_FALSE(ParseSnapshot(c.text, into, err)) << c.what;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(into.frame, 77) << c.what << ": a refused file leaves the state alone";
    }
    std::string err;
    Snapshot into;
    // The counterpart to the table: the same body with nothing added is accepted, so the refusals
    // above come from the added lines and not from the helper.
    EXPECT_TRUE(ParseSnapshot(resum(body), into, err)) << "the fixture's own sum is right: " << err;
}

TEST_F(SnapshotTest, OnlyRegularFilesOfASaneSizeAreRead) {
    Snapshot into;
    std::string err;
    EXPECT_FALSE(ReadSnapshotFile(folder.string(), into, err)) << "a folder";
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(ReadSnapshotFile((folder / "none.kvs").string(), into, err));
    // Five mebibytes behind a correct first line, so the size and not the heading must be the
    // reason given.
    kv::test::WriteFile(folder / "big.kvs", "korvane-state 1\n" + std::string(5u << 20, ';'));
    EXPECT_FALSE(ReadSnapshotFile((folder / "big.kvs").string(), into, err));
    EXPECT_NE(err.find("larger"), std::string::npos) << err;
    Snapshot s;
    // The folder in this path was not made, so the file cannot be created.
    EXPECT_FALSE(WriteSnapshotFile((folder / "no-folder" / "a.kvs").string(), s, err));
    EXPECT_FALSE(err.empty());
}

TEST_F(SnapshotTest, TakingIntoAStateThatHeldOneAllocatesNothing) {
    StartGame(200);
    Snapshot s;
    // The first take gives the state its room. Counting starts after it, and from then on each
    // take has to reuse what is there.
    TakeSnapshot(s);
    Play(50);
    const long before = allocations.load();
    for (int i = 0; i < 20; ++i) {
        Play(1);
        TakeSnapshot(s);
    }
    // The frames themselves allocate nothing either; what is counted is both.
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST_F(SnapshotTest, ThePlayersSwitchesStayTheGamesItemsComeBack) {
    Snapshot title;
    TakeSnapshot(title);
    StartGame(60);
    MenuCommand(Mnu::Sound);   // off
    MenuCommand(Mnu::Fps);     // on
    // Makes sure that the running game did disable Start, otherwise the check after the restore
    // would pass without showing anything.
    ASSERT_FALSE(Enabled(Mnu::Start));
    RestoreSnapshot(title);
    EXPECT_TRUE(Enabled(Mnu::Start)) << "the title's Start is enabled again";
    EXPECT_TRUE(Enabled(Mnu::Easy) && Enabled(Mnu::Hard));
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_FALSE(Checked(Mnu::Sound));
    // SoundOn is part of the world, which was saved before the switch was turned. The restore
    // therefore has to set it again from the menu, or the two would disagree.
    EXPECT_EQ(world.SoundOn, 0) << "the copy of the sound switch follows the switch";
    EXPECT_TRUE(Checked(Mnu::Fps));
}

TEST_F(SnapshotTest, TheShieldMeterShowsTheStatesShield) {
    StartGame(60);
    Snapshot s;
    TakeSnapshot(s);
    // Without a reference this is a copy of the pixels, so the redraw below cannot change it.
    const auto meter = MeterWindow.px;
    world.Shield = 30;
    DrawShieldMeter();
    // Shows that a shield of 30 looks different. Nothing redraws the meter after the restore, so
    // the restore itself has to do it.
    ASSERT_NE(MeterWindow.px, meter);
    RestoreSnapshot(s);
    EXPECT_EQ(MeterWindow.px, meter);
}

// ---- the music ----

class SnapshotMusicTest : public SnapshotTest {
protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        // Written after the base SetUp, which provides the folder. The file holds only the four
        // letters that begin a MIDI file; the tests look at the commands sent, not at any sound.
        kv::test::WriteFile(folder / "stage1.mid", "MThd");
        kv::test::WriteFile(folder / "gameover.mid", "MThd");
    }
    std::string Tune() const { return (folder / "stage1.mid").string(); }
};

TEST_F(SnapshotMusicTest, TheTuneFollowsToItsPlace) {
    StartGame(100);
    Snapshot s;
    TakeSnapshot(s);
    const uint32_t ms = s.musicMs;
    EXPECT_EQ(s.musicFile, Tune());
    // A frame takes at least 50 ms on the platform's clock, so a hundred frames put the tune at
    // 5000 ms or later.
    EXPECT_GE(ms, 100u * 50u);
    Play(200);
    // Cleared so that the single command expected next can only come from the restore.
    plat->mci.clear();
    RestoreSnapshot(s);
    ASSERT_EQ(plat->mci.size(), 1u);
    EXPECT_EQ(plat->mci[0], "play " + Tune() + " from " + std::to_string(ms));
    Play(40);
    Snapshot later;
    TakeSnapshot(later);
    // The 200 frames played in between must not count: the place is the saved one plus 40 frames
    // of 51 ms, which is 2040 ms.
    EXPECT_EQ(later.musicMs, ms + 40u * 51u) << "the place goes on from where the state put it";
}

TEST_F(SnapshotMusicTest, HoldLeavesTheSequencerAloneUntilFollowed) {
    StartGame(100);
    Snapshot s;
    TakeSnapshot(s);
    Play(100);
    plat->mci.clear();
    RestoreSnapshot(s, MusicOnRestore::Hold);
    EXPECT_TRUE(plat->mci.empty());
    // Moves the clock without running a frame. The saved place goes on with the clock while the
    // sequencer is held, so FollowMusic starts the tune 500 ms further on.
    plat->now_ += 500;   // held for half a second
    FollowMusic();
    ASSERT_EQ(plat->mci.size(), 1u);
    EXPECT_EQ(plat->mci[0], "play " + Tune() + " from " + std::to_string(s.musicMs + 500));
}

TEST_F(SnapshotMusicTest, SilenceComesBackAsSilence) {
    Snapshot title;
    TakeSnapshot(title);
    EXPECT_EQ(title.musicFile, "");
    StartGame(50);
    plat->mci.clear();
    RestoreSnapshot(title);
    // The whole list is compared: the running tune is stopped and no other command is sent.
    EXPECT_EQ(plat->mci, std::vector<std::string>{"stop " + Tune()});
    EXPECT_EQ(programState.music.file, "");
}

TEST_F(SnapshotMusicTest, MusicSwitchedOffSinceStaysOff) {
    StartGame(50);
    Snapshot s;
    TakeSnapshot(s);
    MenuCommand(Mnu::Music);   // off: the tune stops
    plat->mci.clear();
    // The state was taken while the tune played, but the music switch belongs to the player, so
    // the restore must not start it again.
    RestoreSnapshot(s);
    EXPECT_EQ(plat->mci, std::vector<std::string>{"stop "});
    EXPECT_EQ(programState.music.file, "") << "the next tune due starts it again";
}

// ---- the rewind ring ----

TEST_F(SnapshotTest, RewindThenPlayForwardAgainIsTheSameRun) {
    StartGame(100);
    RewindBuffer rewind;
    EXPECT_FALSE(rewind.StepBack()) << "nothing kept yet";
    rewind.Record();
    EXPECT_FALSE(rewind.StepBack()) << "the one state kept is where the game stands";
    std::vector<uint64_t> sums;
    for (int i = 0; i < 300; ++i) {
        Play(1);
        rewind.Record();
        sums.push_back(WorldChecksum());
    }
    // Ten seconds back and no more.
    EXPECT_EQ(rewind.FramesBack(), RewindBuffer::kFrames);
    for (int i = 1; i <= RewindBuffer::kFrames; ++i) {
        ASSERT_TRUE(rewind.StepBack()) << i;
        // The last sum belongs to the frame the game stands on, so i frames back is i places
        // before it: with 300 sums, one step back is sums[298].
        EXPECT_EQ(WorldChecksum(), sums[sums.size() - 1 - i]) << i << " frames back";
    }
    EXPECT_FALSE(rewind.StepBack());
    // Forward again from 200 frames back: the same frames.
    for (size_t f = sums.size() - RewindBuffer::kFrames; f < sums.size(); ++f) {
        Play(1);
        rewind.Record();
        ASSERT_EQ(WorldChecksum(), sums[f]) << "frame " << f;
    }
    // Back a little, forward a little, as a player does.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(rewind.StepBack());
    // Thirty steps back from sums[299] is sums[269], which is size - 31.
    EXPECT_EQ(WorldChecksum(), sums[sums.size() - 31]);
    rewind.Clear();
    EXPECT_FALSE(rewind.StepBack());
}

TEST_F(SnapshotTest, RewindRecordsWithoutAllocatingOnceRoundTheRing) {
    StartGame(60);
    RewindBuffer rewind;
    // Makes kFrames + 2 records. Going back kFrames needs kFrames + 1 states, so the ring has come
    // round once and later records can only reuse old ones.
    for (int i = 0; i <= RewindBuffer::kFrames + 1; ++i) {
        Play(1);
        rewind.Record();
    }
    const long before = allocations.load();
    for (int i = 0; i < 40; ++i) {
        Play(1);
        rewind.Record();
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

// ---- replays: jumps and taking over ----

// A recording kept in memory.
class StringSink : public ReplaySink {
public:
    // Keeps a reference, so the string must outlive the sink.
    explicit StringSink(std::string& out) : out_(out) {}
    void Write(const char* data, size_t size) override { out_.append(data, size); }

private:
    std::string& out_;
};

// Replays here are made by the real recorder and read back by the real parser. In playback no
// autopilot runs: the ReplayPlayer set as the tap supplies the input, and the seeker is told of
// each frame so that it can keep states to jump to.
class ReplaySeekTest : public SnapshotTest {
protected:
    // Records a game of `frames` frames played by the autopilot.
    Replay Record(int frames) {
        // Declared outside the block, so it outlives the recorder and its sinks and can be parsed
        // once they are gone.
        std::string text;
        {
            ReplayRecorder rec([&]() -> std::unique_ptr<ReplaySink> { return std::make_unique<StringSink>(text); });
            SetTap(&rec);
            MenuCommand(Mnu::Start);
            Play(frames);
            MenuCommand(Mnu::Manual);   // a recorded command inside the game
            // The recording is longer than the argument says: Record(400) plays 400 frames, then
            // the command, then 200 more.
            Play(frames / 2);
            rec.Stop();
            // The tap is cleared while the recorder still exists, so it never points at a
            // destroyed object.
            SetTap(nullptr);
        }
        Replay r;
        std::string err;
        EXPECT_TRUE(ParseReplay(text, r, err)) << err;
        // Ends the recorded game, so that the playback does not begin in the middle of it.
        ResetCommand();
        return r;
    }
    // Frames of a playback, its checksums after each.
    std::vector<uint64_t> PlayBack(ReplaySeeker& seeker, int n) {
        std::vector<uint64_t> s;
        for (int i = 0; i < n; ++i) {
            plat->BeginFrame();
            RunFrame();
            plat->EndFrame();
            // Called after each frame, as this is how the seeker comes by its states.
            seeker.Record();
            s.push_back(WorldChecksum());
        }
        return s;
    }
};

TEST_F(ReplaySeekTest, JumpsBackAndForthPlayTheSameGame) {
    Replay r = Record(400);
    // Read before the replay is moved into the player.
    const int32_t length = r.lastFrame;
    ReplayPlayer player(std::move(r));
    SetTap(&player);
    player.Begin();
    ReplaySeeker seeker(player, 100);
    const std::vector<uint64_t> whole = PlayBack(seeker, 450);
    ASSERT_EQ(player.outcome(), ReplayPlayer::Outcome::Playing);
    // Each frame asked for: on a kept state, between two, the very start,
    // and ahead of what has been played.
    for (int32_t to : {250, 100, 0, 399, 37}) {
        ASSERT_TRUE(seeker.SeekTo(to)) << to;
        EXPECT_EQ(seeker.Frame(), to);
        if (to > 0) {
            // whole[k] is the sum after k + 1 frames, so at the top of frame `to` the game stands
            // at whole[to - 1]. Frame 0 has no sum before it and is checked by the forty frames
            // that follow. The furthest comparison ends at 439, inside the 450 played.
            EXPECT_EQ(WorldChecksum(), whole[to - 1]) << "at the top of " << to;
        }
        EXPECT_EQ(PlayBack(seeker, 40), std::vector<uint64_t>(whole.begin() + to, whole.begin() + to + 40)) << to;
    }
    ASSERT_TRUE(seeker.SeekTo(520)) << "ahead of what was played";
    EXPECT_EQ(seeker.Frame(), 520);
    // The jump runs through frames not yet played and keeps states on its way, here the one at
    // 500.
    EXPECT_GE(seeker.KeptUpTo(), 500);
    EXPECT_FALSE(seeker.SeekTo(-1));
    EXPECT_FALSE(seeker.SeekTo(length + 1));
    // Played on to its end, every checksum of the recording agrees.
    for (int i = 0; i < length + 5 && player.outcome() == ReplayPlayer::Outcome::Playing; ++i) PlayBack(seeker, 1);
    EXPECT_EQ(player.outcome(), ReplayPlayer::Outcome::Ok);
    // After the end a jump plays it again.
    ASSERT_TRUE(seeker.SeekTo(300));
    EXPECT_EQ(player.outcome(), ReplayPlayer::Outcome::Playing);
    for (int i = 0; i < length && player.outcome() == ReplayPlayer::Outcome::Playing; ++i) PlayBack(seeker, 1);
    EXPECT_EQ(player.outcome(), ReplayPlayer::Outcome::Ok);
    // Cleared before the player goes out of scope.
    SetTap(nullptr);
}

TEST_F(ReplaySeekTest, AFileClaimingToLastForeverGetsNoRoomForIt) {
    Replay r = Record(100);
    r.lastFrame = 2000000000;   // what a hostile footer may say
    ReplayPlayer player(std::move(r));
    SetTap(&player);
    player.Begin();
    const long before = allocations.load();
    // An interval of 1 asks for a state at each frame, so room made from lastFrame would be room
    // for two thousand million states.
    ReplaySeeker seeker(player, 1);
    EXPECT_LT(allocations.load() - before, 100) << "room is made as states come, not for the claim";
    EXPECT_EQ(seeker.KeptUpTo(), 0);
    SetTap(nullptr);
}

TEST_F(ReplaySeekTest, AJumpIsNeitherHeardNorShown) {
    kv::test::WriteFile(folder / "stage1.mid", "MThd");
    Replay r = Record(300);
    ReplayPlayer player(std::move(r));
    SetTap(&player);
    player.Begin();
    ReplaySeeker seeker(player, 100);
    PlayBack(seeker, 50);
    const size_t sounds = plat->sounds.size();
    plat->mci.clear();
    int presented = 0;
    // Counts the pictures shown. The frames a jump runs through must not reach the screen.
    plat->onPresent = [&](int) { ++presented; };
    ASSERT_TRUE(seeker.SeekTo(420));
    EXPECT_EQ(plat->sounds.size(), sounds);
    EXPECT_EQ(presented, 0);
    ASSERT_EQ(plat->mci.size(), 1u) << "only the tune, at its place";
    // rfind with position 0 tests only whether the command starts this way, as the exact
    // millisecond is left open.
    EXPECT_EQ(plat->mci[0].rfind("play " + (folder / "stage1.mid").string() + " from ", 0), 0u) << plat->mci[0];
    SetTap(nullptr);
}

TEST_F(ReplaySeekTest, TakingOverHandsTheShipToThePlayer) {
    MenuCommand(Mnu::Hard);
    Replay r = Record(300);
    // The recording was made on Hard and the player now stands on Easy, so the two settings can be
    // told apart at the take-over and after the game.
    MenuCommand(Mnu::Easy);   // the player's own
    ReplayPlayer player(std::move(r));
    int takenOver = 0;
    player.onTakeOver = [&](ReplayPlayer&) { ++takenOver; };
    SetTap(&player);
    player.Begin();
    ReplaySeeker seeker(player, 100);
    PlayBack(seeker, 150);
    player.TakeOver();
    EXPECT_EQ(takenOver, 1);
    EXPECT_EQ(player.outcome(), ReplayPlayer::Outcome::TakenOver);
    EXPECT_FALSE(seeker.SeekTo(50)) << "a game taken over is the player's";
    const int16_t x = world.MyX;
    plat->PressKey(Key::Left, true);
    // The key is pressed by hand and the autopilot is not called, so a move to the left can only
    // come from this input.
    for (int i = 0; i < 5; ++i) {
        plat->BeginFrame();
        RunFrame();
        plat->EndFrame();
    }
    EXPECT_LT(world.MyX, x) << "the ship goes where the player steers it";
    EXPECT_EQ(world.GameMode, kv::Play) << "frames run on past the recording's input";
    EXPECT_TRUE(Checked(Mnu::Hard)) << "the game goes on as it was recorded";
    // Breaking off ends the taken-over game: the outcome changes from TakenOver to Stopped, and
    // only then do the recording's settings give way to the player's.
    MenuCommand(Mnu::Break);
    EXPECT_EQ(player.outcome(), ReplayPlayer::Outcome::Stopped);
    EXPECT_TRUE(Checked(Mnu::Easy)) << "the player's own settings are back";
    SetTap(nullptr);
}

} // namespace
