// SPDX-License-Identifier: GPL-3.0-or-later
// Tunes rendered once and kept on disk: the same MIDI file through the same
// soundfont with the same synthesizer settings always gives the same sound,
// so the desktop plays the samples instead of synthesizing them again.
//
// An entry is one file, named by the key (16 hex digits and ".pcm"): a
// 64-byte header (magic, key, rate, frames, checksum of the samples), then
// interleaved stereo 16-bit samples. Entries are written atomically through
// the host; one that is cut or damaged is found by its length and checksum,
// removed and rendered again. The folder is kept under a size limit by
// removing the oldest entries. Every call may be made from any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// The samples of one tune: the file image of its cache entry.
class CachedTune {
public:
    static constexpr size_t kHeaderBytes = 64;

    explicit CachedTune(int rate);
    int Rate() const { return rate_; }
    size_t Frames() const { return frames_; }
    // Appends frames of interleaved stereo; values beyond the stored range
    // (twice full scale) are held at its ends.
    void Append(const float* stereo, int frames);
    // Adds `frames` frames from frame `from` on, times gain, into stereo;
    // past the end nothing is added.
    void MixInto(float* stereo, size_t from, int frames, float gain) const;
    // Adds the frames as MixInto does, fading from gain `from` to gain `to`
    // over them.
    void MixFading(float* stereo, size_t at, int frames, float fromGain, float toGain) const;

private:
    friend class TuneCache;
    float Sample(size_t i) const;   // interleaved index

    std::string bytes_;   // header, then the samples
    int rate_ = 0;
    size_t frames_ = 0;
};

class TuneCache {
public:
    // Enough for every tune of the game several times over.
    static constexpr uint64_t kDefaultLimitBytes = uint64_t(256) << 20;

    explicit TuneCache(std::string folder, uint64_t limitBytes = kDefaultLimitBytes);
    // $XDG_CACHE_HOME/korvane/music/ (~/.cache/korvane/music/ when unset).
    static std::string DefaultFolder();
    const std::string& Folder() const { return folder_; }

    // The name of a tune's rendering: its bytes, the soundfont's path, size
    // and modification time, and the synthesizer's settings at this rate.
    // Never blocks beyond one stat.
    static uint64_t KeyOf(const std::vector<uint8_t>& smf, const std::string& soundfont, int rate);

    // The entry, checked whole; nullptr when there is none or it is damaged
    // (a damaged one is removed). Blocks on reading the file.
    std::shared_ptr<const CachedTune> Find(uint64_t key, int rate) const;
    // True when an entry of the right length is there (its samples are not read).
    bool Has(uint64_t key, int rate) const;
    // Writes the entry atomically and then removes the oldest others while
    // the folder holds more than the limit; false (and nothing left behind)
    // when it cannot be written, a full disk included. Blocks on the disk.
    bool Store(uint64_t key, CachedTune& tune) const;

    std::string PathOf(uint64_t key) const;

private:
    void Trim(const std::string& keep) const;

    std::string folder_;
    uint64_t limit_;
};

} // namespace kv
