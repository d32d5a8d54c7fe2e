// SPDX-License-Identifier: GPL-3.0-or-later
// Tunes rendered once and kept on disk: the same MIDI file through the same
// soundfont with the same synthesizer settings always gives the same sound,
// so the desktop plays the samples instead of synthesizing them again.
//
// An entry is one file, named by the key (16 hex digits and ".pcm"): a
// 64-byte header (magic, key, rate, frames, the size of a chunk), a checksum
// for every chunk of samples, then the interleaved stereo 16-bit samples.
// Entries are written atomically through the host (an exclusive temporary,
// synced, then renamed); one that is cut is found by its length, a damaged
// chunk by its checksum as it is read, and either is removed and rendered
// again. The folder is kept under a size limit by removing the oldest
// entries. Every call may be made from any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class TuneStream;

// A tune being rendered for the cache: its samples, in memory, a second at
// a time (so that a long tune never needs room for twice its samples).
class CachedTune {
public:
    explicit CachedTune(int rate);
    int Rate() const { return rate_; }
    size_t Frames() const { return frames_; }
    // Appends frames of interleaved stereo; values beyond the stored range
    // (twice full scale) are held at its ends.
    void Append(const float* stereo, int frames);

private:
    friend class TuneCache;
    std::vector<std::vector<int16_t>> chunks_;   // chunkFrames_ frames each, the last one less
    size_t chunkFrames_ = 0, frames_ = 0;
    int rate_ = 0;
};

class TuneCache {
public:
    // Enough for every tune of the game (about 140 MiB) and some of an author's.
    static constexpr uint64_t kDefaultLimitBytes = uint64_t(256) << 20;
    static constexpr size_t kHeaderBytes = 64;

    explicit TuneCache(std::string folder, uint64_t limitBytes = kDefaultLimitBytes);
    // $XDG_CACHE_HOME/korvane/music/ (~/.cache/korvane/music/ when unset).
    static std::string DefaultFolder();
    const std::string& Folder() const { return folder_; }

    // The name of a tune's rendering: its bytes, the soundfont's path, size
    // and modification time, and the synthesizer's settings at this rate.
    // Never blocks beyond one stat.
    static uint64_t KeyOf(const std::vector<uint8_t>& smf, const std::string& soundfont, int rate);

    // The entry opened for playing, its first seconds read; nullptr when
    // there is none or it is cut (a cut one is removed). Blocks on reading
    // those seconds.
    std::shared_ptr<TuneStream> Open(uint64_t key, int rate) const;
    // True when an entry of the right length is there (its samples are not read).
    bool Has(uint64_t key, int rate) const;
    // Writes the entry atomically and then removes the oldest others while
    // the folder holds more than the limit; false (and nothing left behind)
    // when it cannot be written, a full disk included. Blocks on the disk.
    bool Store(uint64_t key, const CachedTune& tune) const;

    std::string PathOf(uint64_t key) const;
    // The checksum of one chunk of an entry's samples.
    static uint64_t Checksum(const char* data, size_t size);

private:
    struct Header {
        uint64_t frames = 0;
        uint32_t chunkFrames = 0;
        uint32_t chunks = 0;
    };
    // The header of the entry if it fits the key, the rate and the file's length.
    bool ReadHeader(const std::string& path, uint64_t key, int rate, Header& h) const;
    void Trim(const std::string& keep) const;

    std::string folder_;
    uint64_t limit_;
};

} // namespace kv
