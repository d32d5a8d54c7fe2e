// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's sound under SDL's dummy driver and offline: device, effect
// voice, the MIDI sequencer with the Debian soundfont, and every failure.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/seam/platform.h"
#include "media/embedded.h"
#include "platform/sdl/sdl_audio.h"

namespace kv {
namespace {

constexpr int kRate = 22050;
const char* const kTunes[] = {"stage1", "stage2", "stage3", "stage4", "stage5", "stage6",
                              "boss", "boss2", "clear", "ending", "gameover"};

std::string Tune(const std::string& name) { return std::string(KORVANE_DATA_DIR) + "/" + name + ".mid"; }

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class TempFile {
public:
    TempFile(const std::string& name, const std::vector<uint8_t>& bytes)
        : path_((std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string()) {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }
private:
    std::string path_;
};

// Loudness of the next seconds of the mix (root mean square).
double Rms(SdlAudio& a, double seconds) {
    std::vector<float> buf(2 * 1024);
    double sum = 0;
    long n = 0;
    for (long left = long(seconds * a.SampleRate()); left > 0; left -= 1024) {
        int frames = int(std::min(left, 1024L));
        a.Render(buf.data(), frames);
        for (int i = 0; i < 2 * frames; ++i) sum += double(buf[i]) * buf[i];
        n += 2 * frames;
    }
    return n ? std::sqrt(sum / double(n)) : 0;
}

constexpr double kAudible = 0.01;
constexpr double kSilent = 1e-4;

TEST(MidiFile, TheCheckerRefusesAnythingAPlayerCouldOverrun) {
    std::vector<uint8_t> good = ReadAll(Tune("clear"));
    ASSERT_GT(good.size(), 100u);
    EXPECT_TRUE(IsMidiFile(good.data(), good.size()));
    // A minimal file with one track: note on with running status, end of track.
    std::vector<uint8_t> tiny = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                 'M', 'T', 'r', 'k', 0, 0, 0, 11,
                                 0, 0x90, 60, 100, 96, 60, 0, 0, 0xFF, 0x2F, 0};
    EXPECT_TRUE(IsMidiFile(tiny.data(), tiny.size()));
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;   // written over tiny at 'at'
        size_t keep = 0;              // cut the file to this length (0: whole)
    } cases[] = {
        {"not a MIDI header", 0, {'R', 'I', 'F', 'F'}},
        {"no tracks", 10, {0, 0}},
        {"more tracks than the file holds", 10, {0, 2}},
        {"track longer than the file", 18, {0, 0, 0, 40}},
        {"cut in the middle", 0, {}, 25},
        {"running status with no status", 22, {0, 60, 100, 0}},
        {"a data byte with its top bit set", 24, {0x80}},
        {"meta longer than its track", 30, {0xFF, 0x2F, 9}},
        {"a realtime byte in the stream", 22, {0, 0xF8, 0, 0}},
        {"an endless delta time", 22, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = tiny;
        std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + long(c.at));
        if (c.keep) b.resize(c.keep);
        EXPECT_FALSE(IsMidiFile(b.data(), b.size())) << c.what;
    }
    EXPECT_FALSE(IsMidiFile(nullptr, 0));
    for (size_t cut = 0; cut < good.size(); cut += 97) EXPECT_FALSE(IsMidiFile(good.data(), cut)) << cut;
}

// A Standard MIDI File of one track at `division` ticks a beat: the events
// given (delta, bytes...) and its end.
std::vector<uint8_t> Smf(uint16_t division, const std::vector<uint8_t>& events) {
    std::vector<uint8_t> f = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, uint8_t(division >> 8), uint8_t(division),
                              'M', 'T', 'r', 'k'};
    std::vector<uint8_t> t = events;
    t.insert(t.end(), {0, 0xFF, 0x2F, 0});
    for (int shift : {24, 16, 8, 0}) f.push_back(uint8_t(t.size() >> shift));
    f.insert(f.end(), t.begin(), t.end());
    return f;
}

TEST(MidiFile, APlaceInMillisecondsFollowsTheTempoChanges) {
    // 96 ticks a beat; 120 a minute (half a second a beat) from the start,
    // 240 from tick 192 (one second in): the delta 192 is 0x81 0x40.
    const std::vector<uint8_t> changing =
        Smf(96, {0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0x81, 0x40, 0xFF, 0x51, 3, 0x03, 0xD0, 0x90});
    const std::vector<uint8_t> none = Smf(96, {0, 0x90, 60, 100, 96, 0x80, 60, 0});
    // Time code: 25 frames a second of 40 ticks, 1000 ticks a second.
    std::vector<uint8_t> smpte = none;
    smpte[12] = 0xE7;
    smpte[13] = 40;
    struct Case {
        const char* what;
        const std::vector<uint8_t>& smf;
        uint32_t ms, tick;
    } cases[] = {
        {"the beginning", changing, 0, 0},
        {"before the change", changing, 500, 96},
        {"at the change", changing, 1000, 192},
        {"after it, twice as fast", changing, 1500, 384},
        {"no tempo given: 120 a minute", none, 1000, 192},
        {"time code", smpte, 1500, 1500},
    };
    for (const Case& c : cases) EXPECT_EQ(MidiTickAt(c.smf.data(), c.smf.size(), c.ms), c.tick) << c.what;
    EXPECT_EQ(MidiTickAt(none.data(), 10, 1000), 0u) << "not a whole file";
}

TEST(SdlAudio, ATuneStartedAtAPlaceGoesOnFromThere) {
    // Twenty beats of a held note at 120 a minute: ten seconds of sound.
    std::vector<uint8_t> events;
    for (int i = 0; i < 20; ++i) events.insert(events.end(), {0, 0x90, 60, 100, 96, 0x80, 60, 0});
    TempFile tune("beats.mid", Smf(96, events));
    SdlAudio a;
    ASSERT_TRUE(a.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kRate));
    ASSERT_EQ(a.StartMusic(tune.path(), 8000), MusicResult::Playing);
    EXPECT_GT(Rms(a, 1.0), kAudible) << "two seconds are left";
    Rms(a, 2.5);
    EXPECT_LT(Rms(a, 0.5), kSilent) << "the tune went on past its end: it started from its beginning";
    // Past its end: it counts as started, and is silent.
    ASSERT_EQ(a.StartMusic(tune.path(), 60000), MusicResult::Playing);
    EXPECT_LT(Rms(a, 1.0), kSilent);
    // From the beginning it sounds on for the whole ten seconds.
    ASSERT_EQ(a.StartMusic(tune.path(), 0), MusicResult::Playing);
    Rms(a, 5.0);
    EXPECT_GT(Rms(a, 1.0), kAudible);
}

TEST(SdlAudio, DeviceOpensUnderTheDummyDriverAndPlays) {
    ASSERT_STREQ(SDL_getenv("SDL_AUDIODRIVER"), "dummy");
    SdlAudio a;
    ASSERT_TRUE(a.Open());
    EXPECT_TRUE(a.IsOpen());
    EXPECT_EQ(a.StartMusic(Tune("stage1")), MusicResult::Playing);
    const EmbeddedSound* s = FindEmbeddedSound(1003);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 5; ++i) {   // effects over music, cutting each other, for a few frames
        a.PlayWave(s->data, s->size);
        SDL_Delay(50);
    }
    a.StopMusic();
    a.StopMusic();   // already stopped: nothing to do
    a.Close();
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(a.StartMusic(Tune("stage1")), MusicResult::PortBusy) << "no output: nothing can play";
    a.PlayWave(s->data, s->size);   // and nothing happens
}

TEST(SdlAudio, EveryTuneLoadsAndSoundsFromStartToEnd) {
    SdlAudio a;
    ASSERT_TRUE(a.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kRate));
    for (const char* name : kTunes) {
        SCOPED_TRACE(name);
        ASSERT_EQ(a.StartMusic(Tune(name)), MusicResult::Playing);
        EXPECT_GT(Rms(a, 5), kAudible);
        a.StopMusic();
        // Every note stops at once; only the reverb's tail rings on a moment.
        Rms(a, 1.5);
        EXPECT_LT(Rms(a, 0.5), kSilent);
    }
}

TEST(SdlAudio, NewEffectCutsTheOneStillSounding) {
    SdlAudio a;
    ASSERT_TRUE(a.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kRate));
    const EmbeddedSound* boom = FindEmbeddedSound(1005);   // four seconds long
    const EmbeddedSound* beep = FindEmbeddedSound(1006);   // under half a second
    ASSERT_TRUE(boom && beep);
    a.PlayWave(boom->data, boom->size);
    EXPECT_GT(Rms(a, 0.2), kAudible);
    a.PlayWave(beep->data, beep->size);
    EXPECT_GT(Rms(a, 0.3), kAudible);
    Rms(a, 0.25);
    EXPECT_LT(Rms(a, 1.0), kSilent) << "the explosion went on under the beep";
    // The same image again starts it from its beginning.
    a.PlayWave(boom->data, boom->size);
    EXPECT_GT(Rms(a, 0.2), kAudible);
}

TEST(SdlAudio, TheVolumesScaleMusicAndEffectsApart) {
    const EmbeddedSound* boom = FindEmbeddedSound(1005);
    ASSERT_TRUE(boom);
    // The same second of music and of an effect, each at full and at a quarter.
    struct Case { float music, effects; };
    auto loudness = [&](Case c, bool effect) {
        SdlAudio a;
        EXPECT_TRUE(a.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kRate));
        a.SetGains(c.music, c.effects);
        if (effect) a.PlayWave(boom->data, boom->size);
        else EXPECT_EQ(a.StartMusic(Tune("stage1")), MusicResult::Playing);
        return Rms(a, 1.0);
    };
    double music = loudness({1, 1}, false), effect = loudness({1, 1}, true);
    ASSERT_GT(music, kAudible);
    ASSERT_GT(effect, kAudible);
    EXPECT_NEAR(loudness({0.25f, 1}, false) / music, 0.25, 0.03);
    EXPECT_NEAR(loudness({1, 0.25f}, true) / effect, 0.25, 0.03);
    EXPECT_NEAR(loudness({1, 0}, false), music, music * 0.001) << "the effects' volume touched the music";
    EXPECT_LT(loudness({0, 1}, false), kSilent);
    EXPECT_LT(loudness({1, 0}, true), kSilent);
}

TEST(SdlAudio, BrokenInputGivesSilenceAndAnError) {
    SdlAudio a;
    ASSERT_TRUE(a.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kRate));
    std::vector<uint8_t> good = ReadAll(Tune("stage1"));
    std::vector<uint8_t> half(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> junk = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 1, 224, 'M', 'T', 'r', 'k', 0x7F, 0xFF, 0, 0, 1, 2, 3};
    TempFile cut("half.mid", half), bad("junk.mid", junk), empty("empty.mid", {});
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"a file cut in half", cut.path()},
        {"a header and junk", bad.path()},
        {"an empty file", empty.path()},
        {"no file at all", "/nonexistent/stage9.mid"},
        {"a folder", std::filesystem::temp_directory_path().string()},
    };
    for (const Case& c : cases) {
        EXPECT_NE(a.StartMusic(c.path), MusicResult::Playing) << c.what;
        EXPECT_LT(Rms(a, 0.5), kSilent) << c.what;
        a.StopMusic();
    }
    // A broken WAVE image is silence too, and the next good one still plays.
    std::vector<uint8_t> notWave(200, 0x55);
    a.PlayWave(notWave.data(), notWave.size());
    EXPECT_LT(Rms(a, 0.2), kSilent);
    EXPECT_EQ(a.StartMusic(Tune("clear")), MusicResult::Playing);
    EXPECT_GT(Rms(a, 2), kAudible);
}

TEST(SdlAudio, MissingSoundfontSilencesOnlyTheMusic) {
    const EmbeddedSound* s = FindEmbeddedSound(1002);
    ASSERT_NE(s, nullptr);
    SdlAudio off;
    EXPECT_FALSE(off.OpenOffline("/nonexistent/none.sf2", kRate));
    EXPECT_NE(off.StartMusic(Tune("stage1")), MusicResult::Playing);
    EXPECT_LT(Rms(off, 1), kSilent);
    off.PlayWave(s->data, s->size);
    EXPECT_GT(Rms(off, 0.5), kAudible);

    SdlAudio dev;   // with a device it opens all the same
    ASSERT_TRUE(dev.Open("/nonexistent/none.sf2"));
    EXPECT_NE(dev.StartMusic(Tune("stage1")), MusicResult::Playing);
    dev.PlayWave(s->data, s->size);
    SDL_Delay(60);
}

int ThreadsOfThisProcess() {
    int n = 0;
    for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Whether SDL's audio thread, known by its name, is there. The thread names
// itself as it starts, and a joined thread leaves /proc a moment after: the
// answer is looked for until it comes, for five seconds.
bool AudioThreadIs(bool running) {
    for (int tries = 0; tries < 500; ++tries) {
        bool found = false;
        for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream comm(t.path() / "comm");
            std::string name;
            std::getline(comm, name);
            found = found || name.rfind("SDLAudio", 0) == 0;
        }
        if (found == running) return true;
        SDL_Delay(10);
    }
    return false;
}

TEST(SdlAudio, TheDeviceRunsFromTheFirstSoundOnly) {
    // A title screen or a game with the sound off makes no sound: no audio
    // thread wakes for it.
    const EmbeddedSound* s = FindEmbeddedSound(1003);
    ASSERT_NE(s, nullptr);
    for (bool tune : {false, true}) {
        SCOPED_TRACE(tune ? "a tune first" : "an effect first");
        SdlAudio a;
        ASSERT_TRUE(a.Open());
        EXPECT_TRUE(AudioThreadIs(false));
        EXPECT_NE(a.StartMusic("/nonexistent/none.mid"), MusicResult::Playing);
        EXPECT_TRUE(AudioThreadIs(false)) << "a tune that cannot play starts nothing";
        if (tune) EXPECT_EQ(a.StartMusic(Tune("stage1")), MusicResult::Playing);
        else a.PlayWave(s->data, s->size);
        EXPECT_TRUE(AudioThreadIs(true));
        SDL_Delay(60);
        a.Close();
        EXPECT_TRUE(AudioThreadIs(false));
    }
}

TEST(SdlAudio, TheSynthesizerStartsNoThreads) {
    // FluidSynth's soundfont loader would leave an idle OpenMP pool, one
    // thread per core, for the rest of the program.
    const int before = ThreadsOfThisProcess();
    SdlAudio a;
    ASSERT_TRUE(a.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kRate));
    ASSERT_EQ(a.StartMusic(Tune("stage1")), MusicResult::Playing);
    Rms(a, 0.5);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

TEST(SdlAudio, EffectsDecodeWithSdlsOwnLoader) {
    for (int id = 1000; id <= 1009; ++id) {
        SCOPED_TRACE(id);
        const EmbeddedSound* s = FindEmbeddedSound(id);
        ASSERT_NE(s, nullptr);
        SDL_AudioSpec wav{};
        uint8_t* buf = nullptr;
        uint32_t len = 0;
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(s->data, int(s->size)), 1, &wav, &buf, &len), nullptr);
        EXPECT_EQ(wav.freq, 11025);
        EXPECT_EQ(wav.format, AUDIO_U8);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(len + 44 + (len & 1), s->size);
        SDL_FreeWAV(buf);
    }
}

} // namespace
} // namespace kv
