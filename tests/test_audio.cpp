// SPDX-License-Identifier: GPL-3.0-or-later
// Effects from memory and music through the sequencer, on the headless platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/menu.h"
#include "base/program_state.h"
#include "media/audio/audio.h"
#include "media/embedded.h"
#include "shell/shell.h"
#include "support/fixture.h"

namespace kv {
namespace {

// Checks the audio calls by what they leave on a recording platform: the tests drive PlayMusic,
// StopMusic, PlayEffect and menu commands, then compare the strings in plat->mci, the entries in
// plat->sounds and the tune name kept in programState. That state carries over from call to call,
// so a test clears the recordings before the step it measures. The second half needs no fixture:
// ReadWave and MidiSeconds parse the built-in effects and the tune files into plain figures, which
// are held against fixed limits.
class AudioTest : public test::GameTest {
protected:
    std::string Path(const std::string& name) { return (folder / name).string(); }
    void Give(const std::string& name) { test::WriteFile(folder / name, "MThd"); }
};

TEST_F(AudioTest, PlayMusicStopsFirstAndRemembersWhatPlays) {
    const std::string P = Path("stage1.mid"), Q = Path("boss.mid"), S = Path("my tune.mid");
    struct Case {
        const char* what;
        std::string playing;   // MusicFile before
        std::string path;
        bool exists;
        MusicResult result;    // the sequencer's answer to the start
        std::vector<std::string> sent;
        std::string after;     // MusicFile after
    } cases[] = {
        {"nothing playing", "", P, true, MusicResult::Playing, {"play " + P}, P},
        {"the old music is stopped first", Q, P, true, MusicResult::Playing, {"stop " + Q, "play " + P}, P},
        {"a missing file sends nothing more", Q, P, false, MusicResult::Playing, {"stop " + Q}, ""},
        {"a missing file with nothing playing", "", P, false, MusicResult::Playing, {}, ""},
        {"a busy port: nothing plays", "", P, true, MusicResult::PortBusy, {"play " + P}, ""},
        {"any other error counts as playing", "", P, true, MusicResult::FileNotFound, {"play " + P}, P},
        {"the path goes unchanged, unquoted", "", S, true, MusicResult::Playing, {"play " + S}, S},
    };
    for (const Case& c : cases) {
        // Files made by an earlier case have to go, or a missing-file case would turn into an
        // ordinary start.
        std::filesystem::remove(folder / "stage1.mid");
        std::filesystem::remove(folder / "my tune.mid");
        StopMusic();
        // The case before may have left PortBusy here; the set-up PlayMusic below would then keep
        // no name and the ASSERT would fail.
        plat->musicResult = MusicResult::Playing;
        if (!c.playing.empty()) {
            test::WriteFile(c.playing, "MThd");
            PlayMusic(c.playing);
        }
        ASSERT_EQ(programState.music.file, c.playing) << c.what;
        if (c.exists) test::WriteFile(c.path, "MThd");
        plat->musicResult = c.result;
        // Cleared after the set-up, so the list holds just what the one measured call sends.
        plat->mci.clear();
        PlayMusic(c.path);
        EXPECT_EQ(plat->mci, c.sent) << c.what;
        EXPECT_EQ(programState.music.file, c.after) << c.what;
    }
}

TEST_F(AudioTest, StopMusicSendsTheNameEvenWhenEmpty) {
    Give("stage2.mid");
    plat->musicResult = MusicResult::PortBusy;
    PlayMusic(Path("stage2.mid"));
    plat->mci.clear();
    StopMusic();   // the busy port left no name: "stop " alone
    plat->musicResult = MusicResult::Playing;
    PlayMusic(Path("stage2.mid"));
    StopMusic();
    // No stop precedes the play: the name was empty by then, and PlayMusic sends a stop when a
    // name is held.
    EXPECT_EQ(plat->mci, (std::vector<std::string>{"stop ", "play " + Path("stage2.mid"), "stop " + Path("stage2.mid")}));
    EXPECT_EQ(programState.music.file, "");
}

TEST_F(AudioTest, MusicSwitchSilencesAtOnceAndWaitsForTheNextMusicEvent) {
    Script(1, "");
    Script(2, "");
    Give("stage1.mid");
    Give("stage2.mid");
    ASSERT_TRUE(Checked(Mnu::Music));
    StartStage(1);
    ASSERT_EQ(programState.music.file, Path("stage1.mid"));

    plat->mci.clear();
    MenuCommand(Mnu::Music);
    EXPECT_FALSE(Checked(Mnu::Music));
    EXPECT_EQ(plat->mci, std::vector<std::string>{"stop " + Path("stage1.mid")});
    EXPECT_EQ(programState.music.file, "");

    StartStage(2);   // unchecked: the stage starts in silence
    MenuCommand(Mnu::Music);
    EXPECT_TRUE(Checked(Mnu::Music));
    // The list was last cleared before the first menu command, so a size of one means that neither
    // StartStage(2) nor checking the item sent anything.
    EXPECT_EQ(plat->mci.size(), 1u) << "checking the item again starts nothing";

    StartStage(2);
    EXPECT_EQ(plat->mci.back(), "play " + Path("stage2.mid"));
}

TEST_F(AudioTest, SoundSwitchIsCopiedToSoundOn) {
    Script(1, "");
    // These are the states after each toggle, so the item has to start out checked.
    for (bool on : {false, true, false}) {
        MenuCommand(Mnu::Sound);
        EXPECT_EQ(Checked(Mnu::Sound), on);
        EXPECT_EQ(world.SoundOn, on ? -1 : 0);
        plat->sounds.clear();
        StartStage(1);   // the stage-start chime asks SoundOn first
        EXPECT_EQ(plat->sounds.size(), on ? 1u : 0u);
    }
}

TEST_F(AudioTest, VersionBoxPlaysItsEffectWhateverSoundOnSays) {
    for (bool soundOn : {true, false}) {
        SetChecked(Mnu::Sound, soundOn);
        // Sets by hand the copy that the Sound menu command makes, so that the item and SoundOn
        // agree in both passes.
        world.SoundOn = CheckFlag(Mnu::Sound);
        plat->sounds.clear();
        MenuCommand(Mnu::Version);
        ASSERT_EQ(plat->sounds.size(), 1u) << soundOn;
        EXPECT_EQ(plat->sounds[0].id, 1003);
        EXPECT_GT(plat->sounds[0].size, 0u);
    }
    EXPECT_EQ(plat->versionDialogs, 2);
}

TEST_F(AudioTest, EffectsPlayTheirLoadedBuffers) {
    for (int id = 1000; id <= 1009; ++id) {
        const EmbeddedSound* s = FindEmbeddedSound(id);
        ASSERT_NE(s, nullptr) << id;
        plat->sounds.clear();
        PlayEffect(int16_t(id));
        ASSERT_EQ(plat->sounds.size(), 1u);
        EXPECT_EQ(plat->sounds[0].id, id);
        EXPECT_EQ(plat->sounds[0].size, s->size);
    }
    // A number with no effect is asked for with nothing in it: nothing is heard.
    plat->sounds.clear();
    PlayEffect(999);
    ASSERT_EQ(plat->sounds.size(), 1u);
    EXPECT_EQ(plat->sounds[0].size, 0u);
}

// --- the built-in WAVE images, read back chunk by chunk ---

uint32_t LE(const uint8_t* p, int n) {
    uint32_t v = 0;
    // Goes from the last byte down to the first, so the low byte ends up lowest: 11 2B (hex) gives
    // 0x2B11 = 11025. Four bytes are the most that fit.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// What ReadWave found. An empty error means success; after a failure the other fields hold
// whatever was read before it. The samples pointer looks into the caller's bytes, so it is valid
// no longer than they are.
struct Wave {
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, byteRate = 0, align = 0;
    const uint8_t* samples = nullptr;
    size_t count = 0;
    std::string error;
};

Wave ReadWave(const uint8_t* d, size_t size) {
    Wave w;
    // The size test comes first so that the comparisons cannot read past a short buffer. The comma
    // expression sets the error and then returns w.
    if (size < 12 || std::memcmp(d, "RIFF", 4) || std::memcmp(d + 8, "WAVE", 4)) return w.error = "not RIFF WAVE", w;
    if (LE(d + 4, 4) != size - 8) return w.error = "RIFF size " + std::to_string(LE(d + 4, 4)), w;
    bool fmt = false;
    for (size_t p = 12; p + 8 <= size;) {
        uint32_t len = LE(d + p + 4, 4);
        // The loop condition keeps p + 8 within size, so this subtraction cannot wrap, whereas p +
        // 8 + len might on a narrow size_t.
        if (len > size - p - 8) return w.error = "chunk runs past the end", w;
        const uint8_t* c = d + p + 8;
        if (!std::memcmp(d + p, "fmt ", 4) && len >= 16) {
            fmt = true;
            w.format = int(LE(c, 2));
            w.channels = int(LE(c + 2, 2));
            w.rate = LE(c + 4, 4);
            w.byteRate = LE(c + 8, 4);
            w.align = LE(c + 12, 2);
            w.bits = int(LE(c + 14, 2));
        } else if (!std::memcmp(d + p, "data", 4)) {
            if (!fmt) return w.error = "data before fmt", w;
            w.samples = c;
            w.count = len;
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte, so the step
        // is 8 + 5 + 1 = 14.
        p += 8 + len + (len & 1);
    }
    if (!w.samples) w.error = "no data chunk";
    return w;
}

TEST(EmbeddedEffects, AreCompleteWaveImagesOfTheGamesFormat) {
    for (int id = 1000; id <= 1009; ++id) {
        SCOPED_TRACE(id);
        const EmbeddedSound* s = FindEmbeddedSound(id);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->size, 5220u);
        EXPECT_LE(s->size, 44152u);
        Wave w = ReadWave(s->data, s->size);
        // Must stop the test here, since after an error the samples pointer may be null.
        ASSERT_EQ(w.error, "");
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 11025u);
        EXPECT_EQ(w.byteRate, 11025u);
        EXPECT_EQ(w.align, 1u);
        EXPECT_EQ(w.bits, 8);
        int loudest = 0;
        // Samples of 8 bits are unsigned with silence at 128, so loudness is the distance from
        // 128.
        for (size_t i = 0; i < w.count; ++i) loudest = std::max(loudest, std::abs(w.samples[i] - 128));
        EXPECT_GT(loudest, 80) << "too quiet to hear over the music";
        // No click at either end: the voice starts and stops at the centre line.
        EXPECT_LE(std::abs(w.samples[0] - 128), 2);
        EXPECT_LE(std::abs(w.samples[w.count - 1] - 128), 2);
    }
    EXPECT_EQ(FindEmbeddedSound(999), nullptr);
    EXPECT_EQ(FindEmbeddedSound(1010), nullptr);
}

TEST(EmbeddedEffects, WarningBeepIsOverBeforeItRepeats) {
    // The warning plays it every 8 frames (400 ms); the next one cuts it off,
    // so all that sounds must lie inside those 400 ms.
    const EmbeddedSound* s = FindEmbeddedSound(1006);
    ASSERT_NE(s, nullptr);
    Wave w = ReadWave(s->data, s->size);
    ASSERT_EQ(w.error, "");
    // 11025 * 4 / 10 = 4410 is the first sample at or after 400 ms. Multiplying first keeps the
    // integer division exact.
    for (size_t i = 11025 * 4 / 10; i < w.count; ++i) ASSERT_LE(std::abs(w.samples[i] - 128), 2) << i;
}

// --- the tunes in the program folder ---

uint32_t BE(const std::vector<uint8_t>& d, size_t at, int n) {
    uint32_t v = 0;
    // at() throws on an index past the end, so a truncated file fails the test instead of being
    // read beyond its bytes.
    for (int k = 0; k < n; ++k) v = (v << 8) | d.at(at + k);
    return v;
}

// Playing time of a Standard MIDI File by its tempo map, up to the last track's end.
double MidiSeconds(const std::vector<uint8_t>& d) {
    // A negative time lies below each minimum in the table, so a file that is no MIDI file fails
    // there.
    if (d.size() < 14 || std::memcmp(d.data(), "MThd", 4)) return -1;
    const int tracks = int(BE(d, 10, 2)), ppq = int(BE(d, 12, 2));
    std::vector<std::pair<uint64_t, uint32_t>> tempos;   // tick, microseconds a beat
    uint64_t end = 0;
    size_t p = 8 + BE(d, 4, 4);
    for (int t = 0; t < tracks; ++t) {
        size_t stop = p + 8 + BE(d, p + 4, 4);
        p += 8;
        uint64_t tick = 0;
        uint8_t running = 0;
        while (p < stop) {
            uint32_t dt = 0;
            uint8_t b;
            // A delta time has seven bits to a byte, and a set top bit means another byte follows:
            // 81 48 (hex) is 1 * 128 + 72 = 200 ticks.
            do dt = (dt << 7) | ((b = d.at(p++)) & 0x7F); while (b & 0x80);
            tick += dt;
            uint8_t st = d.at(p);
            if (st == 0xFF) {
                uint8_t type = d.at(p + 1), len = d.at(p + 2);
                if (type == 0x51) tempos.push_back({tick, BE(d, p + 3, 3)});
                p += 3 + len;
            } else {
                // Without the top bit this byte is already data and the last status still applies,
                // so p must stay where it is.
                if (st & 0x80) running = st, ++p;
                // The mask catches statuses C0 to DF, which carry one data byte; the other channel
                // messages carry two.
                p += (running & 0xE0) == 0xC0 ? 1 : 2;
            }
        }
        end = std::max(end, tick);
    }
    // Tempos were gathered track by track, so they need sorting by tick before the sum; otherwise
    // tick - at could wrap below zero.
    std::sort(tempos.begin(), tempos.end());
    double seconds = 0;
    uint64_t at = 0;
    // The standard's default of 120 beats a minute, in force until the first tempo event.
    uint32_t us = 500000;
    for (auto [tick, t] : tempos) {
        // Each stretch is timed at the tempo in force before this change: 960 ticks at 480 a beat
        // and 500000 microseconds are 2 beats, or 1 second.
        seconds += double(tick - at) / ppq * us / 1e6;
        at = tick;
        us = t;
    }
    return seconds + double(end - at) / ppq * us / 1e6;
}

TEST(Tunes, LastAsLongAsWhatTheyAccompany) {
    // With 8 frames taking 400 ms, a frame is 50 ms: 131 frames are 6.55 s and 300 frames are 15
    // s, and the limits for clear.mid and gameover.mid lie around those times.
    struct Case {
        const char* file;
        double min, max;   // seconds
    } cases[] = {
        // Stage music plays once and is not restarted.
        {"stage1.mid", 120, 180}, {"stage2.mid", 120, 180}, {"stage3.mid", 120, 180},
        {"stage4.mid", 120, 180}, {"stage5.mid", 120, 180}, {"stage6.mid", 120, 180},
        {"boss.mid", 60, 120}, {"boss2.mid", 60, 120},
        {"clear.mid", 6, 8},          // the results show for 131 frames
        {"gameover.mid", 13, 17},     // the game-over display lasts 300 frames
        {"ending.mid", 60, 150},      // the final blast and the ending last about 57 s
    };
    for (const Case& c : cases) {
        std::ifstream in(std::string(KORVANE_DATA_DIR) + "/" + c.file, std::ios::binary);
        ASSERT_TRUE(in) << c.file;
        std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
        double s = MidiSeconds(d);
        EXPECT_GE(s, c.min) << c.file;
        EXPECT_LE(s, c.max) << c.file;
    }
}

} // namespace
} // namespace kv
