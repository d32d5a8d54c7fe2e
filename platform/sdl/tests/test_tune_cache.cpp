// SPDX-License-Identifier: GPL-3.0-or-later
// Tunes rendered once: the cache's entries (hit, miss, what makes a new one,
// damage, the size limit, a full disk), the music played from them against
// live synthesis, stops and changes of tune without a click, and the
// synthesizer left unloaded once every tune is rendered.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/seam/host.h"
#include "media/embedded.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/tune_cache.h"
#include "platform/sdl/tune_stream.h"
#include "support/fake_host.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
// Buffers in these tests hold interleaved stereo floats, so one second is kRate frames but 2 *
// kRate floats. Watch which of the two a count means before changing it.
constexpr int kRate = SdlAudio::kMixRate;
const std::string kSoundfont = KORVANE_DEFAULT_SOUNDFONT;

std::string Tune(const std::string& name) { return std::string(KORVANE_DATA_DIR) + "/" + name + ".mid"; }

// A file that cannot be opened gives an empty vector and no error, so a wrong path shows up later,
// in whatever the caller does with the bytes.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own for each test, removed after it.
class TempFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter keeps apart
    // folders made within one program, as when a test holds two at once.
    TempFolder() : path_(fs::temp_directory_path() / ("korvane-tunes-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(counter_++))) {
        // Process ids come round again, so a killed run may have left a folder of this very name.
        // Its entries would turn expected misses into hits.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // Ends in a slash, so callers append "music" or a file name directly.
    std::string Path() const { return path_.string() + "/"; }
    // The "music" subfolder may not exist until something has been stored; the list is then empty
    // rather than an exception. Whatever file lies there is counted, temporaries included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        if (fs::exists(path_ / "music"))
            for (const auto& e : fs::directory_iterator(path_ / "music")) names.push_back(e.path().string());
        return names;
    }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// The whole of a tune as the mixer gives it, to the end of its sound.
std::vector<float> PlayToTheEnd(SdlAudio& a, double mostSeconds = 120) {
    // Renders block by block until the sound has died away, or until mostSeconds is used up, which
    // keeps a tune that fails to end from hanging the test. Blocks are whole, so the result may
    // run up to 1023 frames past that limit.
    std::vector<float> all, block(2 * 1024);
    for (long left = long(mostSeconds * kRate); left > 0; left -= 1024) {
        a.Render(block.data(), 1024);
        all.insert(all.end(), block.begin(), block.end());
        // More than 4 * kRate floats, two seconds of stereo, must be there before the tail is
        // looked at, so a short silent opening is not taken for the end. It also keeps the
        // iterator all.end() - 2 * kRate inside the vector.
        if (all.size() > size_t(4 * kRate) &&
            std::all_of(all.end() - 2 * kRate, all.end(), [](float v) { return std::fabs(v) < 1e-5f; }))
            break;   // two seconds of silence: it is over
    }
    return all;
}

std::vector<float> PlayFor(SdlAudio& a, double seconds) {
    std::vector<float> out(size_t(2 * seconds * kRate));
    // The last block is cut to the frames that remain, so Render does not write past the end of
    // the buffer.
    for (size_t at = 0; at < out.size(); at += 2 * 1024)
        a.Render(out.data() + at, int(std::min<size_t>(1024, (out.size() - at) / 2)));
    return out;
}

// The last stereo frame louder than -60 dB (below it lie the last bits of
// the reverb, where 16-bit samples round).
size_t SoundingFrames(const std::vector<float>& s) {
    // Here i is one past the float looked at, and (i + 1) / 2 rounds it up to whole frames. If the
    // last loud float has index 6, the left sample of the fourth frame, i is 7 and the result is
    // 4; index 7 gives 4 as well. A buffer with nothing loud gives 0.
    for (size_t i = s.size(); i > 0; --i)
        if (std::fabs(s[i - 1]) > 1e-3f) return (i + 1) / 2;
    return 0;
}

// Band energies (dB) of the left channel up to 10 kHz, in bands of 500 Hz,
// averaged over windows of 8192 frames (Hann, hop 4096).
std::vector<double> BandLevels(const std::vector<float>& s) {
    // The transform below is radix-2, so this has to stay a power of two.
    constexpr size_t kN = 8192;
    constexpr int kBands = 20;
    std::vector<double> energy(kBands, 0.0);
    std::vector<std::complex<double>> x(kN);
    const size_t frames = s.size() / 2;
    // Windows overlap by half, and a remainder shorter than a window is left out; input under 8192
    // frames gives no window at all. Energies add up over the windows without being divided by
    // their number, so levels compare well only between recordings of nearly the same length.
    for (size_t start = 0; start + kN <= frames; start += kN / 2) {
        for (size_t i = 0; i < kN; ++i)
            x[i] = s[2 * (start + i)] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(kN)));
        // Radix-2 FFT, in place.
        for (size_t i = 1, j = 0; i < kN; ++i) {
            // Puts the input into bit-reversed order, which the in-place passes need. Here j
            // follows i with its bits mirrored, counting up from the top bit: i = 1 gives j =
            // 4096, i = 2 gives 2048, i = 3 gives 6144. Swapping only when i < j keeps a pair from
            // being swapped back.
            size_t bit = kN >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        // Thirteen passes, from pairs up to the full 8192, each joining two neighbouring
        // transforms of len / 2 into one of len.
        for (size_t len = 2; len <= kN; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
            for (size_t i = 0; i < kN; i += len) {
                std::complex<double> t = 1;
                for (size_t k = 0; k < len / 2; ++k, t *= w) {
                    // Both values are copied before either slot is written, as the two results go
                    // back into the same places.
                    auto u = x[i + k], v = x[i + k + len / 2] * t;
                    x[i + k] = u + v;
                    x[i + k + len / 2] = u - v;
                }
            }
        }
        // Bin 0 is a constant offset and no sound, so it is left out. The bins from kN / 2 upward
        // mirror the lower ones for real input and would add nothing new.
        for (size_t k = 1; k < kN / 2; ++k) {
            const double hz = double(k) * kRate / double(kN);
            // Bands are counted from their lower edge: 1499 Hz falls into band 2 and 1500 Hz into
            // band 3. Bins from 10 kHz up are dropped.
            const int band = int(hz / 500);
            if (band < kBands) energy[size_t(band)] += std::norm(x[k]);
        }
    }
    // The tiny addend keeps log10 away from zero, so an empty band reads -300 dB instead of minus
    // infinity.
    for (double& e : energy) e = 10 * std::log10(e + 1e-30);
    return energy;
}

// An offline mixer with the cache in folder, every tune asked for rendered.
void OpenCached(SdlAudio& a, const std::string& folder, const std::vector<std::string>& tunes) {
    // The order matters: the folder has to be known before tunes are asked for, and the wait makes
    // sure their entries are in place when the caller starts one. A failed assertion leaves this
    // helper but not the test that called it, so callers check PlayingCached themselves.
    ASSERT_TRUE(a.OpenOffline(kSoundfont, kRate));
    a.UseTuneCache(folder);
    a.PrepareTunes(tunes);
    a.WaitForTunes();
}

// Everything a stream gives from its start, read ahead as the reader would.
std::vector<float> Drain(TuneStream& s, int block = 1000) {
    // Stands in for the reader thread by calling ReadAhead before each block is taken. The result
    // is made of whole blocks, so it can be longer than the tune, with the rest of the last block
    // left at zero.
    std::vector<float> all;
    while (!s.Ended()) {
        s.ReadAhead();
        std::vector<float> b(2 * size_t(block), 0.0f);
        s.MixNext(b.data(), block, 1.0f, 1.0f);
        all.insert(all.end(), b.begin(), b.end());
    }
    return all;
}

TEST(TuneCache, AnEntryIsFoundByItsKeyAndLosesNothingOnTheWay) {
    TempFolder dir;
    TuneCache cache(dir.Path() + "music");
    const uint64_t key = TuneCache::KeyOf(ReadAll(Tune("clear")), kSoundfont, kRate);
    EXPECT_EQ(cache.Open(key, kRate), nullptr) << "nothing stored yet";
    EXPECT_FALSE(cache.Has(key, kRate));

    // Longer than the seconds a stream holds, and not a whole number of them.
    const size_t frames = size_t(kRate) * 11 / 2;
    CachedTune tune(kRate);
    std::vector<float> wave(2 * frames);
    // The peaks of 1.5 lie beyond the usual full scale of 1.0 and must come back unclipped.
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = float(std::sin(double(i) * 0.01)) * 1.5f;
    wave[10] = 5.0f;   // beyond what the entry holds: kept at its top
    tune.Append(wave.data(), int(frames));
    ASSERT_TRUE(cache.Store(key, tune));
    EXPECT_TRUE(cache.Has(key, kRate));
    EXPECT_FALSE(cache.Has(key, kRate / 2)) << "another rate is another rendering";
    auto found = cache.Open(key, kRate);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->Frames(), frames);
    const std::vector<float> back = Drain(*found, 777);
    ASSERT_GE(back.size(), wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        // The sample of 5.0 comes back as 2.0, the top of the stored range. The others may be off
        // by 1/16384, which is one step of a 16-bit sample spread over -2 to 2 (4 / 65536).
        if (i == 10) EXPECT_NEAR(back[i], 2.0f, 1e-3f);
        else ASSERT_NEAR(back[i], wave[i], 1.0f / 16384) << i;
    }
    // What Drain adds to fill its last block has to be exact zeros, not a repeat of old samples.
    for (size_t i = wave.size(); i < back.size(); ++i) ASSERT_EQ(back[i], 0.0f) << "after its end";
}

TEST(TuneCache, ADifferentTuneSoundfontOrRateIsADifferentKey) {
    TempFolder dir;
    const std::string sf = dir.Path() + "gm.sf2";
    // Works on a copy because the test changes the soundfont's time and size further down, which
    // must not happen to the installed one.
    fs::copy_file(kSoundfont, sf);
    std::vector<uint8_t> midi = ReadAll(Tune("clear"));
    const uint64_t key = TuneCache::KeyOf(midi, sf, kRate);
    EXPECT_EQ(TuneCache::KeyOf(midi, sf, kRate), key) << "the same things, the same key";

    std::vector<uint8_t> edited = midi;
    // Flips one bit and leaves the length alone, so the key has to depend on the content of the
    // tune and not just on its size.
    edited.back() ^= 1;
    EXPECT_NE(TuneCache::KeyOf(edited, sf, kRate), key) << "one byte of the tune";
    EXPECT_NE(TuneCache::KeyOf(ReadAll(Tune("gameover")), sf, kRate), key) << "another tune";
    EXPECT_NE(TuneCache::KeyOf(midi, kSoundfont, kRate), key) << "another soundfont path";
    EXPECT_NE(TuneCache::KeyOf(midi, sf, 44100), key) << "another rate";
    // A whole hour is far more than the resolution of a file system's clock, so the change of time
    // cannot be rounded away.
    fs::last_write_time(sf, fs::last_write_time(sf) + std::chrono::hours(1));
    const uint64_t touched = TuneCache::KeyOf(midi, sf, kRate);
    EXPECT_NE(touched, key) << "the soundfont replaced (a new time)";
    std::ofstream(sf, std::ios::app) << "x";
    fs::last_write_time(sf, fs::last_write_time(sf) - std::chrono::hours(1));
    EXPECT_NE(TuneCache::KeyOf(midi, sf, kRate), key) << "the soundfont replaced (a new size)";
}

TEST(TuneCache, ADamagedEntryIsRemovedAndNeverPlayed) {
    TempFolder dir;
    TuneCache cache(dir.Path() + "music");
    const uint64_t key = 0x1234;
    const std::string path = cache.PathOf(key);
    const size_t frames = size_t(kRate) * 3;   // three chunks of a second
    // Where the samples begin: after the header and the table of checksums, one of eight bytes for
    // each of the three chunks.
    const size_t data = TuneCache::kHeaderBytes + 3 * sizeof(uint64_t);
    struct Case {
        const char* what;
        void (*damage)(std::string& bytes, size_t data);
        // A wrong length, key, rate or magic is noticed by Open, which then gives no stream. A
        // flipped sample or checksum is noticed only when its chunk is read, so there Open
        // succeeds.
        bool opens;          // the header still fits: found as it plays
        // Counts the whole chunks before the bad one. The byte at kHeaderBytes + 8 belongs to the
        // second checksum, so one second is heard; a byte 100 before the end lies in the third
        // chunk, so two are.
        double heardSeconds; // what plays before the damage
    } cases[] = {
        {"cut by one byte", [](std::string& b, size_t) { b.pop_back(); }, false, 0},
        {"cut to its header", [](std::string& b, size_t) { b.resize(TuneCache::kHeaderBytes); }, false, 0},
        {"cut inside its header", [](std::string& b, size_t) { b.resize(20); }, false, 0},
        {"empty", [](std::string& b, size_t) { b.clear(); }, false, 0},
        {"a byte more", [](std::string& b, size_t) { b.push_back('\0'); }, false, 0},
        {"another key in the header", [](std::string& b, size_t) { b[8] ^= 1; }, false, 0},
        {"another rate in the header", [](std::string& b, size_t) { b[16] ^= 1; }, false, 0},
        {"no magic", [](std::string& b, size_t) { b[0] = 'X'; }, false, 0},
        {"a sample of the first second", [](std::string& b, size_t d) { b[d + 1000] ^= 0x40; }, true, 0},
        {"a sample of the last second", [](std::string& b, size_t) { b[b.size() - 100] ^= 0x40; }, true, 2},
        {"a checksum", [](std::string& b, size_t) { b[TuneCache::kHeaderBytes + 8] ^= 1; }, true, 1},
    };
    // The entry is stored afresh on every round, since the damage of the round before has had its
    // file removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CachedTune tune(kRate);
        // A constant that is not zero, so the first 0.0 heard marks the exact place where playing
        // stopped.
        std::vector<float> some(2 * frames, 0.25f);
        tune.Append(some.data(), int(frames));
        ASSERT_TRUE(cache.Store(key, tune));
        std::string bytes;
        {
            // The block closes the file before it is written again below.
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes, data);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        auto stream = cache.Open(key, kRate);
        EXPECT_EQ(stream != nullptr, c.opens);
        if (stream) {
            const std::vector<float> heard = Drain(*stream);
            // Drain gives whole blocks of 1000 frames, so the lengths are compared in thousands.
            // Damage silences the rest of a tune but does not shorten it.
            EXPECT_EQ(heard.size() / 2 / 1000, frames / 1000) << "it keeps its length";
            size_t sounding = 0;
            while (sounding < heard.size() && heard[sounding] != 0.0f) ++sounding;
            EXPECT_EQ(sounding / 2, size_t(c.heardSeconds * kRate)) << "then silence";
        }
        // Holds for both ways of finding the damage: the file is gone after Open has refused it,
        // and also after the stream has come upon the bad chunk.
        EXPECT_FALSE(fs::exists(path)) << "left to be found again";
    }
}

TEST(TuneCache, TheOldestEntriesGoWhenTheFolderIsFull) {
    TempFolder dir;
    // A thousand frames are less than a second, so they make one chunk with one checksum; a frame
    // takes four bytes, two 16-bit samples.
    const size_t entryBytes = TuneCache::kHeaderBytes + sizeof(uint64_t) + 1000 * 4;
    // Room for exactly three such entries, so the fourth one stored has to push one out.
    TuneCache cache(dir.Path() + "music", 3 * entryBytes);
    std::vector<float> some(2 * 1000, 0.1f);
    auto store = [&](uint64_t key, int hoursAgo) {
        CachedTune t(kRate);
        t.Append(some.data(), 1000);
        ASSERT_TRUE(cache.Store(key, t));
        // The stores follow within moments of each other, so their ages are set by hand. This
        // happens after Store, which writes the file and with it a fresh time.
        fs::last_write_time(cache.PathOf(key), fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    store(1, 30);
    store(2, 10);
    store(3, 20);
    EXPECT_TRUE(cache.Has(1, kRate) && cache.Has(2, kRate) && cache.Has(3, kRate)) << "three fit";
    // Four entries are one too many for the limit. Dropping key 1, thirty hours old, is enough, so
    // keys 3 and 2 at twenty and ten hours stay.
    store(4, 0);
    EXPECT_FALSE(cache.Has(1, kRate)) << "the oldest went";
    EXPECT_TRUE(cache.Has(2, kRate) && cache.Has(3, kRate) && cache.Has(4, kRate));
    // A stray temporary of a killed copy goes too; other files stay.
    std::ofstream(dir.Path() + "music/0000000000000009.pcm.tmp77") << "half";
    fs::last_write_time(dir.Path() + "music/0000000000000009.pcm.tmp77",
                        fs::file_time_type::clock::now() - std::chrono::hours(48));
    std::ofstream(dir.Path() + "music/notes.txt") << "mine";
    // One entry larger than the whole limit is still kept, alone.
    TuneCache small(dir.Path() + "music", entryBytes / 2);
    CachedTune big(kRate);
    big.Append(some.data(), 1000);
    ASSERT_TRUE(small.Store(5, big));
    EXPECT_TRUE(small.Has(5, kRate));
    for (uint64_t k : {2, 3, 4}) EXPECT_FALSE(small.Has(k, kRate)) << k;
    EXPECT_FALSE(fs::exists(dir.Path() + "music/0000000000000009.pcm.tmp77"));
    EXPECT_TRUE(fs::exists(dir.Path() + "music/notes.txt"));
}

TEST(TuneCache, AFullDiskLeavesTheTuneLiveAndSaysNothing) {
    test::FakeHost host;
    // The header can be written and the samples then fail, so the store breaks off halfway with a
    // temporary file to clean up.
    host.diskRoom = 100;   // room for a header, not for the samples
    const std::string sfPath = kSoundfont;
    host.AddFile(Tune("clear"), std::string(reinterpret_cast<const char*>(ReadAll(Tune("clear")).data()),
                                            ReadAll(Tune("clear")).size()));
    host.AddFile(sfPath, "the soundfont's facts");
    host.AddFolder("/cache");
    // Set before the mixer is made. The mixer lives in the inner block so that it is gone, along
    // with any work it still has going, before the host is taken away again.
    SetHost(&host);
    {
        SdlAudio a;
        ASSERT_TRUE(a.OpenOffline(kSoundfont, kRate));
        a.UseTuneCache("/cache/music");
        EXPECT_EQ(a.StartMusic(Tune("clear")), MusicResult::Playing);
        // Waits until the rendering has been tried and has failed to store. The second start then
        // shows that the failure does not keep the tune from playing live.
        a.WaitForTunes();
        EXPECT_GT(SoundingFrames(PlayFor(a, 2)), 0u);
        EXPECT_EQ(a.StartMusic(Tune("clear")), MusicResult::Playing) << "and again";
        a.WaitForTunes();
        EXPECT_GT(SoundingFrames(PlayFor(a, 2)), 0u);
    }
    SetHost(nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.said.empty()) << host.said.front();
    EXPECT_EQ(host.Temporaries(), 0);
    // Neither an entry nor part of one may be left under the cache folder.
    for (const auto& [path, node] : host.nodes) EXPECT_EQ(path.find("/cache/music/"), std::string::npos) << path;
}

TEST(TuneCache, CachedMusicSoundsAsLiveMusic) {
    // The shortest tunes: one that ends on a held chord, one that ends on
    // a rest.
    for (const char* name : {"clear", "gameover"}) {
        SCOPED_TRACE(name);
        TempFolder dir;
        SdlAudio live, cached;
        ASSERT_TRUE(live.OpenOffline(kSoundfont, kRate));
        ASSERT_EQ(live.StartMusic(Tune(name)), MusicResult::Playing);
        // Live and cached sound are compared by length and by spectrum, so the two need not agree
        // sample for sample.
        const std::vector<float> heard = PlayToTheEnd(live);
        OpenCached(cached, dir.Path() + "music", {Tune(name)});
        ASSERT_EQ(dir.Entries().size(), 1u);
        ASSERT_EQ(cached.StartMusic(Tune(name)), MusicResult::Playing);
        ASSERT_TRUE(cached.PlayingCached());
        const std::vector<float> played = PlayToTheEnd(cached);
        ASSERT_GT(SoundingFrames(heard), size_t(kRate));
        // One block of 1024 frames is allowed either way.
        EXPECT_NEAR(double(SoundingFrames(played)), double(SoundingFrames(heard)), 1024) << "the same length";
        const std::vector<double> a = BandLevels(heard), b = BandLevels(played);
        const double loudest = *std::max_element(a.begin(), a.end());
        for (size_t band = 0; band < a.size(); ++band) {
            // A band more than 70 dB below the loudest one holds mostly rounding noise of the
            // 16-bit samples, where half a decibel would mean nothing.
            if (a[band] < loudest - 70) continue;   // nothing there but the last bit of the samples
            EXPECT_NEAR(b[band], a[band], 0.5) << "band " << band * 500 << " Hz";
        }
    }
}

TEST(TuneCache, ACachedTuneStartedAtAPlacePlaysOnFromThere) {
    // A saved state puts the music back where it was: from the cache, the
    // samples the whole rendering has from that frame on.
    TempFolder dir;
    // The first mixer renders the tune; the later openings, on one object used three times, find
    // that entry in the same folder.
    SdlAudio whole, later;
    OpenCached(whole, dir.Path() + "music", {Tune("clear")});
    ASSERT_EQ(whole.StartMusic(Tune("clear")), MusicResult::Playing);
    ASSERT_TRUE(whole.PlayingCached());
    const std::vector<float> all = PlayToTheEnd(whole);
    for (uint32_t ms : {0u, 1500u, 2750u}) {
        SCOPED_TRACE(ms);
        OpenCached(later, dir.Path() + "music", {Tune("clear")});
        ASSERT_EQ(later.StartMusic(Tune("clear"), ms), MusicResult::Playing);
        ASSERT_TRUE(later.PlayingCached());
        const std::vector<float> rest = PlayToTheEnd(later);
        // The place is rounded down to a whole frame first and doubled after, so the index falls
        // on a left sample. At 1500 ms it is 3 * kRate floats.
        const size_t from = 2 * (size_t(ms) * kRate / 1000);
        ASSERT_GT(all.size(), from + 2 * size_t(kRate));
        ASSERT_GE(rest.size(), 2 * size_t(kRate));
        size_t differ = 0;
        // Differences are counted instead of asserted one by one, so a shifted start gives one
        // failure with its extent and not thousands.
        for (size_t i = 0; i < 2 * size_t(kRate); ++i) differ += std::fabs(rest[i] - all[from + i]) > 1e-6f;
        EXPECT_EQ(differ, 0u) << "the second after the place";
    }
}

TEST(TuneCache, OnceEveryTuneIsRenderedTheSynthesizerStaysUnloaded) {
    TempFolder dir;
    const std::string folder = dir.Path() + "music";
    {
        // The inner block closes this mixer before the next one opens, as one run of the program
        // ends before another begins.
        SdlAudio first;   // the first run: nothing rendered yet
        ASSERT_TRUE(first.Open(kSoundfont));
        first.UseTuneCache(folder);
        EXPECT_FALSE(first.SynthLoaded());
        // With no entry for the tune it is synthesized at once, and this start is what loads the
        // synthesizer; setting the cache folder did not.
        EXPECT_EQ(first.StartMusic(Tune("gameover")), MusicResult::Playing) << "live, on its frame";
        EXPECT_FALSE(first.PlayingCached());
        EXPECT_TRUE(first.SynthLoaded());
        first.PrepareTunes({Tune("clear"), Tune("gameover"), "/nonexistent/stage9.mid"});
        first.WaitForTunes();
        // The missing file is passed over without stopping the others, and gameover, already
        // started above, still has a single entry.
        EXPECT_EQ(dir.Entries().size(), 2u) << "the two that are tunes";
    }
    SdlAudio next;   // the next run finds them
    ASSERT_TRUE(next.Open(kSoundfont));
    next.UseTuneCache(folder);
    next.PrepareTunes({Tune("clear"), Tune("gameover")});
    next.WaitForTunes();
    for (const char* name : {"clear", "gameover", "clear"}) {
        EXPECT_EQ(next.StartMusic(Tune(name)), MusicResult::Playing) << name;
        EXPECT_TRUE(next.PlayingCached()) << name;
        SDL_Delay(30);
        next.StopMusic();
    }
    // Neither looking for the tunes nor starting them from the cache may have loaded it. This has
    // to be checked before the edited tune below, which needs it.
    EXPECT_FALSE(next.SynthLoaded()) << "no soundfont in memory";
    // A tune edited since: live again, and rendered anew.
    TempFolder mine;
    std::vector<uint8_t> edited = ReadAll(Tune("clear"));
    // Changes one bit near the end and keeps the length, which is enough for a new key while the
    // file can still be played.
    edited[edited.size() - 5] ^= 1;
    std::ofstream(mine.Path() + "clear.mid", std::ios::binary).write(reinterpret_cast<const char*>(edited.data()), std::streamsize(edited.size()));
    EXPECT_EQ(next.StartMusic(mine.Path() + "clear.mid"), MusicResult::Playing);
    EXPECT_FALSE(next.PlayingCached());
    // PrepareTunes was not called for this file: starting it live is what had it rendered, hence
    // the third entry.
    next.WaitForTunes();
    EXPECT_EQ(dir.Entries().size(), 3u);
    EXPECT_EQ(next.StartMusic(mine.Path() + "clear.mid"), MusicResult::Playing);
    EXPECT_TRUE(next.PlayingCached());
}

// On a device the reader thread keeps the tune read ahead: what the device
// plays (SDL's disk driver writes it into a file) is the whole rendering,
// well past the few seconds a stream holds.
TEST(TuneCache, ADevicePlaysTheWholeRenderingAsItIsReadAhead) {
    TempFolder dir;
    const std::string folder = dir.Path() + "music", file = dir.Path() + "out.raw";
    SdlAudio offline;
    // Fills the cache as well as giving the samples to compare with, so the device run below
    // starts from a finished entry.
    OpenCached(offline, folder, {Tune("stage1")});
    ASSERT_EQ(offline.StartMusic(Tune("stage1")), MusicResult::Playing);
    const std::vector<float> expected = PlayFor(offline, 6.0);
    offline.Close();

    // SDL reads these when the audio is opened, so they have to be set before Open.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        SdlAudio a;
        ASSERT_TRUE(a.Open(kSoundfont));
        a.UseTuneCache(folder);
        ASSERT_EQ(a.StartMusic(Tune("stage1")), MusicResult::Playing);
        EXPECT_TRUE(a.PlayingCached());
        EXPECT_FALSE(a.SynthLoaded());
        // The driver runs at about the pace of real playing, so eight seconds leave some two to
        // spare over the six compared.
        SDL_Delay(8000);
    }
    // The variable belongs to the whole process; later tests expect the dummy driver. By now the
    // mixer is gone and its output file closed.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<float> heard(size_t(fs::file_size(file)) / sizeof(float));
    in.read(reinterpret_cast<char*>(heard.data()), std::streamsize(heard.size() * sizeof(float)));
    // The device may run a block or two before the tune is in place.
    size_t start = 0;
    while (start < heard.size() && heard[start] == 0.0f) ++start;
    // The tune may begin with zeros of its own, which must not be taken for the device's idle
    // blocks. If it opens with 10 zeros and the first sound in the file is at 2058, the tune began
    // at 2048. The check of start against first keeps the unsigned subtraction from wrapping
    // round.
    size_t first = 0;
    while (first < expected.size() && expected[first] == 0.0f) ++first;
    ASSERT_GE(start, first);
    start -= first;
    ASSERT_GE(heard.size() - start, expected.size()) << "six seconds played";
    // Exact equality can be asked for, as both sides come from the same stored samples at the same
    // volume.
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(heard[start + i], expected[i]) << "sample " << i;
}

// A stop, and a change of tune, fade the music out over a few milliseconds:
// right after the stop it goes on as it would have (a cut to silence is a
// click), and 20 ms later only the new tune is heard.
TEST(TuneCache, StopsAndChangesOfTuneMakeNoClick) {
    TempFolder dir;
    const std::string folder = dir.Path() + "music";
    // Fifty milliseconds are looked at after the stop: the fade has to be over within the first
    // twenty, and thirty are left to show that nothing of it remains.
    const double kPlayed = 4.0, kAfter = 0.05;
    for (bool fromCache : {false, true}) {
        for (bool change : {false, true}) {
            SCOPED_TRACE(std::string(fromCache ? "cached" : "live") + (change ? ", a change of tune" : ", a stop"));
            auto open = [&](SdlAudio& a) {
                if (fromCache) OpenCached(a, folder, {Tune("stage1"), Tune("gameover")});
                else ASSERT_TRUE(a.OpenOffline(kSoundfont, kRate));
            };
            // What would have been heard: the first tune played on, and the
            // second from its start.
            SdlAudio on, second;
            open(on);
            ASSERT_EQ(on.StartMusic(Tune("stage1")), MusicResult::Playing);
            PlayFor(on, kPlayed);
            // The 50 ms that follow the first four seconds, which is what would have been heard
            // had there been no stop.
            const std::vector<float> goingOn = PlayFor(on, kAfter);
            open(second);
            ASSERT_EQ(second.StartMusic(Tune("gameover")), MusicResult::Playing);
            const std::vector<float> fresh = PlayFor(second, kAfter);

            SdlAudio a;
            open(a);
            ASSERT_EQ(a.StartMusic(Tune("stage1")), MusicResult::Playing);
            EXPECT_EQ(a.PlayingCached(), fromCache);
            PlayFor(a, kPlayed);
            // Nothing is rendered between the stop and the new start, so the fading tune and the
            // new one sound together. That is why the samples are compared with the sum of both.
            a.StopMusic();
            if (change) {
                ASSERT_EQ(a.StartMusic(Tune("gameover")), MusicResult::Playing);
            }
            const std::vector<float> after = PlayFor(a, kAfter);
            auto next = [&](size_t i) { return change ? fresh[i] : 0.0f; };
            float level = 0;
            // The peak just after the stop sets the scale for the tolerance below. It also has to
            // be loud enough, for in a quiet passage a hard cut would pass unnoticed.
            for (size_t i = 0; i < 64; ++i) level = std::max(level, std::fabs(goingOn[i]));
            ASSERT_GT(level, 0.01f) << "the music is playing at the stop";
            // A tenth of the peak leaves room for the fade to have begun, but not for a sudden
            // drop to silence.
            for (size_t i = 0; i < 32; ++i)   // the first millisecond
                ASSERT_NEAR(after[i], goingOn[i] + next(i), 0.1f * level) << "sample " << i;
            // 2 * kRate / 50 floats are kRate / 50 frames, or 20 ms. From there on the old tune
            // may leave no more than 0.001.
            for (size_t i = size_t(2 * kRate / 50); i < after.size(); ++i)
                ASSERT_NEAR(after[i], next(i), 1e-3f) << "sample " << i;
        }
    }
}

TEST(TuneCache, EffectsMixOverCachedMusicAtTheirVolumes) {
    TempFolder dir;
    const EmbeddedSound* boom = FindEmbeddedSound(1005);
    ASSERT_TRUE(boom);
    auto loudness = [&](float music, float effects, bool effect) {
        SdlAudio a;
        // The folder is shared by the calls, so the tune is rendered by the first and found by the
        // rest.
        OpenCached(a, dir.Path() + "music", {Tune("stage1")});
        a.SetGains(music, effects);
        EXPECT_EQ(a.StartMusic(Tune("stage1")), MusicResult::Playing);
        EXPECT_TRUE(a.PlayingCached());
        if (effect) a.PlayWave(boom->data, boom->size);
        std::vector<float> s = PlayFor(a, 1.0);
        double sum = 0;
        // Root mean square over both channels; it follows the volume in proportion, so a quarter
        // of the gain should give a quarter of this.
        for (float v : s) sum += double(v) * v;
        return std::sqrt(sum / double(s.size()));
    };
    const double music = loudness(1, 1, false);
    ASSERT_GT(music, 0.01);
    EXPECT_NEAR(loudness(0.25f, 1, false) / music, 0.25, 0.03);
    EXPECT_LT(loudness(0, 1, false), 1e-4);
    EXPECT_GT(loudness(0, 1, true), 0.01) << "the effect over silenced music";
    // The effect is started but has no volume, so the result has to match the music alone to
    // within a thousandth.
    EXPECT_NEAR(loudness(1, 0, true), music, music * 0.001) << "a silenced effect over the music";
}

} // namespace
} // namespace kv
