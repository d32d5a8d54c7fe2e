// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/tune_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/files.h"
#include "base/seam/host.h"
#include "platform/sdl/midi_synth.h"
#include "platform/sdl/tune_stream.h"

namespace kv {
namespace {

// Turns a rendered CachedTune into one file and opens such a file again as a TuneStream. Store
// writes a header, a table of checksums and the chunks; Open has ReadHeader hold the header
// against the file's length, then hands the table to the stream, which checks each chunk as it
// reads it. The key from KeyOf both names the file and stands in its header, so Has, Open and
// Store must be given the same one. The object holds just the folder and the limit, so threads and
// processes meet in the folder, where the rename makes an entry appear whole.
static_assert(std::endian::native == std::endian::little, "cache entries are little-endian");

// ReadHeader compares all eight bytes, so changing one makes it refuse the entries on disk, and
// Open then removes the one it was asked for.
constexpr char kMagic[8] = {'K', 'V', 'T', 'U', 'N', 'E', 0, 2};
constexpr uint32_t kChannels = 2;
constexpr size_t kFrameBytes = kChannels * sizeof(int16_t);
// 16-bit samples with full scale at 2.0: the synthesizer's peaks stay inside
// and the quantization noise lies 90 dB below full scale.
constexpr float kScale = 16384.0f;
constexpr const char* kSuffix = ".pcm";
// A chunk is read, and checked, at a time while the tune plays.
constexpr int kChunksPerSecond = 1;

// Header fields, by byte offset.
constexpr size_t kKeyAt = 8, kRateAt = 16, kChannelsAt = 20, kFramesAt = 24, kChunkFramesAt = 32, kChunksAt = 36;

// Copied by memcpy because the string's bytes need not be aligned for T. Neither Put nor Get
// checks bounds: the caller makes the buffer long enough first.
template <class T> void Put(std::string& b, size_t at, T v) { std::memcpy(b.data() + at, &v, sizeof v); }
template <class T> T Get(const std::string& b, size_t at) {
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}

std::string Hex(uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[size_t(i)] = digits[v & 15];
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

uint64_t DataOffset(uint32_t chunks) { return TuneCache::kHeaderBytes + uint64_t(chunks) * sizeof(uint64_t); }

} // namespace

// At least one frame, so that nothing divides by zero later; a rate of 44100 gives chunks of 44100
// frames.
CachedTune::CachedTune(int rate) : chunkFrames_(size_t(std::max(1, rate / kChunksPerSecond))), rate_(rate) {}

void CachedTune::Append(const float* stereo, int frames) {
    for (size_t i = 0; i < size_t(frames) * kChannels; ++i) {
        // A chunk is begun only when a sample needs it, so none is ever empty and their number is
        // the frame count divided by the chunk size, rounded up, as ReadHeader demands.
        if (chunks_.empty() || chunks_.back().size() == chunkFrames_ * kChannels) {
            chunks_.emplace_back();
            chunks_.back().reserve(chunkFrames_ * kChannels);
        }
        // Held in range before the cast, since converting a float that does not fit is undefined:
        // 1.0 is stored as 16384, and 2.0 would be 32768 and becomes 32767.
        chunks_.back().push_back(int16_t(std::clamp(std::nearbyint(stereo[i] * kScale), -32768.0f, 32767.0f)));
    }
    frames_ += size_t(frames);
}

TuneCache::TuneCache(std::string folder, uint64_t limitBytes) : folder_(WithSlash(std::move(folder))), limit_(limitBytes) {}

std::string TuneCache::DefaultFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache/") + "korvane/music/"; }

uint64_t TuneCache::KeyOf(const std::vector<uint8_t>& smf, const std::string& soundfont, int rate) {
    const PathFacts sf = TheHost().Facts(soundfont, true);
    // A change in any of these parts gives another key, so an outdated rendering is simply not
    // found again and stays until Trim removes it for its age.
    const std::string head = "korvane tune 2\n" + SynthSettingsId(rate) + "\n" + soundfont + "\n" +
                             std::to_string(sf.size) + " " + std::to_string(sf.mtime) + "\n";
    uint64_t h = Fnv(0xcbf29ce484222325ULL, head.data(), head.size());
    return Fnv(h, smf.data(), smf.size());
}

// A word at a time: fast enough to check a chunk as it is read.
uint64_t TuneCache::Checksum(const char* p, size_t n) {
    // The length is mixed into the seed, and the last 0 to 7 bytes that fill no word go through
    // Fnv. Any change here makes the sums in existing entries fail.
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = std::rotl(h ^ (w * 0xC2B2AE3D27D4EB4FULL), 31) * 0x9E3779B97F4A7C15ULL;
    }
    return Fnv(h, p + i, n - i);
}

std::string TuneCache::PathOf(uint64_t key) const { return folder_ + Hex(key) + kSuffix; }

bool TuneCache::ReadHeader(const std::string& path, uint64_t key, int rate, Header& h) const {
    Host& host = TheHost();
    // A link or anything but a regular file is no entry of ours.
    const PathFacts f = host.Facts(path, false);
    std::string b;
    // The length is tested before the magic and the fields are looked at, since those reads rely
    // on a whole header being there.
    if (f.type != PathFacts::File || !host.ReadFile(path, b, kHeaderBytes) || b.size() < kHeaderBytes ||
        std::memcmp(b.data(), kMagic, sizeof kMagic) != 0 || Get<uint64_t>(b, kKeyAt) != key ||
        Get<uint32_t>(b, kRateAt) != uint32_t(rate) || Get<uint32_t>(b, kChannelsAt) != kChannels)
        return false;
    h.frames = Get<uint64_t>(b, kFramesAt);
    h.chunkFrames = Get<uint32_t>(b, kChunkFramesAt);
    h.chunks = Get<uint32_t>(b, kChunksAt);
    // Bounding the frames by the file's size comes first, so that the sums below cannot overflow.
    // With 48000 frames a chunk, 100000 frames need 3 chunks, and the file must be 64 + 24 +
    // 400000 = 400088 bytes long.
    if (h.chunkFrames == 0 || h.frames > (uint64_t(f.size) / kFrameBytes) ||
        h.chunks != (h.frames + h.chunkFrames - 1) / h.chunkFrames)
        return false;
    return DataOffset(h.chunks) + h.frames * kFrameBytes == uint64_t(f.size);
}

// Damaged samples go unnoticed here: such an entry counts as present, and is not rendered again,
// until a stream reads the bad chunk and removes the file.
bool TuneCache::Has(uint64_t key, int rate) const {
    Header h;
    return ReadHeader(PathOf(key), key, rate, h);
}

std::shared_ptr<TuneStream> TuneCache::Open(uint64_t key, int rate) const {
    Host& host = TheHost();
    const std::string path = PathOf(key);
    Header h;
    if (!ReadHeader(path, key, rate, h)) {
        if (host.Facts(path, false).type == PathFacts::File) host.Remove(path);   // rendered again
        return nullptr;
    }
    std::string table;
    // Bounded by the file's real length, which ReadHeader has matched with the chunk count, so a
    // wrong header cannot ask for a huge table.
    const size_t tableBytes = size_t(h.chunks) * sizeof(uint64_t);
    if (!host.ReadFileAt(path, kHeaderBytes, tableBytes, table) || table.size() != tableBytes) return nullptr;
    std::vector<uint64_t> sums(h.chunks);
    std::memcpy(sums.data(), table.data(), tableBytes);
    auto stream = std::make_shared<TuneStream>(path, DataOffset(h.chunks), size_t(h.frames), h.chunkFrames,
                                               std::move(sums));
    stream->ReadAhead();   // the first seconds, so that it starts on its frame
    return stream;
}

bool TuneCache::Store(uint64_t key, const CachedTune& tune) const {
    Host& host = TheHost();
    const uint32_t chunkFrames = uint32_t(tune.chunkFrames_);
    const uint64_t frames = tune.Frames();
    const uint32_t chunks = uint32_t(tune.chunks_.size());
    // Header and checksum table in one buffer, 88 bytes for 3 chunks. Header bytes 40 to 63 hold
    // no field and stay zero.
    std::string head(DataOffset(chunks), '\0');
    std::memcpy(head.data(), kMagic, sizeof kMagic);
    Put<uint64_t>(head, kKeyAt, key);
    Put<uint32_t>(head, kRateAt, uint32_t(tune.rate_));
    Put<uint32_t>(head, kChannelsAt, kChannels);
    Put<uint64_t>(head, kFramesAt, frames);
    Put<uint32_t>(head, kChunkFramesAt, chunkFrames);
    Put<uint32_t>(head, kChunksAt, chunks);
    for (uint32_t c = 0; c < chunks; ++c) {
        const auto& chunk = tune.chunks_[c];
        Put<uint64_t>(head, kHeaderBytes + c * sizeof(uint64_t),
                      Checksum(reinterpret_cast<const char*>(chunk.data()), chunk.size() * sizeof(int16_t)));
    }
    const std::string path = PathOf(key);
    if (!host.MakeFolders(folder_)) return false;
    // A fresh temporary of this copy of the game, synced, then renamed into place.
    const std::string tmp = path + ".tmp" + std::to_string(host.ProcessId());
    host.Remove(tmp);   // one this process left, if it was killed and its number came again
    auto out = host.OpenWrite(tmp, Host::Create::Fresh);
    bool ok = out && out->Write(head.data(), head.size());
    for (size_t c = 0; ok && c < tune.chunks_.size(); ++c)
        ok = out->Write(reinterpret_cast<const char*>(tune.chunks_[c].data()), tune.chunks_[c].size() * sizeof(int16_t));
    ok = ok && out->Sync();
    // The file is let go before it is renamed, or removed after a failure. Once ok is false, each
    // later step is skipped.
    out.reset();
    ok = ok && host.Rename(tmp, path);
    if (!ok) {
        host.Remove(tmp);
        return false;
    }
    Trim(path);
    return true;
}

void TuneCache::Trim(const std::string& keep) const {
    Host& host = TheHost();
    struct Entry {
        long long mtime;
        std::string path;
        uint64_t bytes;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    for (const std::string& name : host.ListFolder(folder_)) {
        const std::string path = folder_ + name;
        const PathFacts f = host.Facts(path, false);
        if (f.type != PathFacts::File) continue;
        // A temporary left by a copy of the game that was killed while writing.
        if (name.find(std::string(kSuffix) + ".tmp") != std::string::npos) {
            // One changed since this process started is left alone, as another copy may still be
            // writing it.
            if (f.mtime < host.StartedAt()) host.Remove(path);
            continue;
        }
        if (!EndsWith(name, kSuffix)) continue;
        entries.push_back({f.mtime, path, uint64_t(f.size)});
        total += uint64_t(f.size);
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.mtime != b.mtime ? a.mtime < b.mtime : a.path < b.path; });
    // Oldest first, and no further than needed: with a limit of 256 MiB and 300 in the folder,
    // removing entries of 30 and 20 leaves 250 and ends the loop. The entry just stored is passed
    // over, even if it alone is beyond the limit.
    for (const Entry& e : entries) {
        if (total <= limit_) break;
        if (e.path == keep) continue;
        host.Remove(e.path);
        total -= e.bytes;
    }
}

} // namespace kv
