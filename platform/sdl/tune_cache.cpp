// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/tune_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/files.h"
#include "platform/host.h"
#include "platform/sdl/midi_synth.h"

namespace kv {
namespace {

static_assert(std::endian::native == std::endian::little, "cache entries are little-endian");

constexpr char kMagic[8] = {'K', 'V', 'T', 'U', 'N', 'E', 0, 1};
constexpr int kChannels = 2;
// 16-bit samples with full scale at 2.0: the synthesizer's peaks stay inside
// and the quantization noise lies 90 dB below full scale.
constexpr float kScale = 16384.0f;
constexpr const char* kSuffix = ".pcm";

// Header fields, by byte offset.
constexpr size_t kKeyAt = 8, kRateAt = 16, kChannelsAt = 20, kFramesAt = 24, kSumAt = 32;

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

// A word at a time: fast enough to check a whole tune as it starts.
uint64_t Checksum(const char* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = std::rotl(h ^ (w * 0xC2B2AE3D27D4EB4FULL), 31) * 0x9E3779B97F4A7C15ULL;
    }
    return Fnv(h, p + i, n - i);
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

bool HeaderFits(const std::string& b, uint64_t key, int rate, uint64_t fileBytes) {
    if (b.size() < CachedTune::kHeaderBytes || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0) return false;
    if (Get<uint64_t>(b, kKeyAt) != key || Get<uint32_t>(b, kRateAt) != uint32_t(rate) ||
        Get<uint32_t>(b, kChannelsAt) != kChannels)
        return false;
    const uint64_t frames = Get<uint64_t>(b, kFramesAt);
    return frames <= (fileBytes - CachedTune::kHeaderBytes) / (kChannels * sizeof(int16_t)) &&
           CachedTune::kHeaderBytes + frames * kChannels * sizeof(int16_t) == fileBytes;
}

} // namespace

CachedTune::CachedTune(int rate) : bytes_(kHeaderBytes, '\0'), rate_(rate) {}

void CachedTune::Append(const float* stereo, int frames) {
    const size_t n = size_t(frames) * kChannels;
    const size_t at = bytes_.size();
    bytes_.resize(at + n * sizeof(int16_t));
    for (size_t i = 0; i < n; ++i) {
        float v = std::clamp(std::nearbyint(stereo[i] * kScale), -32768.0f, 32767.0f);
        int16_t s = int16_t(v);
        std::memcpy(bytes_.data() + at + i * sizeof s, &s, sizeof s);
    }
    frames_ += size_t(frames);
}

float CachedTune::Sample(size_t i) const {
    int16_t s;
    std::memcpy(&s, bytes_.data() + kHeaderBytes + i * sizeof s, sizeof s);
    return float(s) * (1.0f / kScale);
}

void CachedTune::MixInto(float* stereo, size_t from, int frames, float gain) const {
    if (from >= frames_) return;
    const size_t take = std::min(size_t(frames), frames_ - from) * kChannels;
    for (size_t i = 0; i < take; ++i) stereo[i] += gain * Sample(from * kChannels + i);
}

void CachedTune::MixFading(float* stereo, size_t at, int frames, float fromGain, float toGain) const {
    if (at >= frames_ || frames <= 0) return;
    const size_t take = std::min(size_t(frames), frames_ - at);
    const float step = (toGain - fromGain) / float(frames);
    for (size_t f = 0; f < take; ++f) {
        const float g = fromGain + step * float(f);
        for (int c = 0; c < kChannels; ++c) stereo[f * kChannels + c] += g * Sample((at + f) * kChannels + c);
    }
}

TuneCache::TuneCache(std::string folder, uint64_t limitBytes) : folder_(WithSlash(std::move(folder))), limit_(limitBytes) {}

std::string TuneCache::DefaultFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache/") + "korvane/music/"; }

uint64_t TuneCache::KeyOf(const std::vector<uint8_t>& smf, const std::string& soundfont, int rate) {
    const PathFacts sf = TheHost().Facts(soundfont, true);
    const std::string head = "korvane tune 1\n" + SynthSettingsId(rate) + "\n" + soundfont + "\n" +
                             std::to_string(sf.size) + " " + std::to_string(sf.mtime) + "\n";
    uint64_t h = Fnv(0xcbf29ce484222325ULL, head.data(), head.size());
    return Fnv(h, smf.data(), smf.size());
}

std::string TuneCache::PathOf(uint64_t key) const { return folder_ + Hex(key) + kSuffix; }

bool TuneCache::Has(uint64_t key, int rate) const {
    Host& host = TheHost();
    const PathFacts f = host.Facts(PathOf(key), false);
    std::string head;
    return f.type == PathFacts::File && host.ReadFile(PathOf(key), head, CachedTune::kHeaderBytes) &&
           HeaderFits(head, key, rate, uint64_t(f.size));
}

std::shared_ptr<const CachedTune> TuneCache::Find(uint64_t key, int rate) const {
    Host& host = TheHost();
    const std::string path = PathOf(key);
    const PathFacts f = host.Facts(path, false);
    // A link or anything but a regular file is no entry of ours.
    if (f.type != PathFacts::File) return nullptr;
    auto tune = std::make_shared<CachedTune>(rate);
    bool ok = host.ReadFile(path, tune->bytes_, size_t(f.size) + 1) &&
              HeaderFits(tune->bytes_, key, rate, tune->bytes_.size()) &&
              Get<uint64_t>(tune->bytes_, kSumAt) == Checksum(tune->bytes_.data() + CachedTune::kHeaderBytes,
                                                              tune->bytes_.size() - CachedTune::kHeaderBytes);
    if (!ok) {
        host.Remove(path);   // rendered again by the next that asks
        return nullptr;
    }
    tune->frames_ = Get<uint64_t>(tune->bytes_, kFramesAt);
    return tune;
}

bool TuneCache::Store(uint64_t key, CachedTune& tune) const {
    Host& host = TheHost();
    std::string& b = tune.bytes_;
    std::memcpy(b.data(), kMagic, sizeof kMagic);
    Put<uint64_t>(b, kKeyAt, key);
    Put<uint32_t>(b, kRateAt, uint32_t(tune.rate_));
    Put<uint32_t>(b, kChannelsAt, kChannels);
    Put<uint64_t>(b, kFramesAt, tune.frames_);
    Put<uint64_t>(b, kSumAt, Checksum(b.data() + CachedTune::kHeaderBytes, b.size() - CachedTune::kHeaderBytes));
    const std::string path = PathOf(key);
    if (!host.MakeFolders(folder_) || !host.WriteFileAtomic(path, b, 0600)) return false;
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
            if (f.mtime < host.StartedAt()) host.Remove(path);
            continue;
        }
        if (!EndsWith(name, kSuffix)) continue;
        entries.push_back({f.mtime, path, uint64_t(f.size)});
        total += uint64_t(f.size);
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.mtime != b.mtime ? a.mtime < b.mtime : a.path < b.path; });
    for (const Entry& e : entries) {
        if (total <= limit_) break;
        if (e.path == keep) continue;
        host.Remove(e.path);
        total -= e.bytes;
    }
}

} // namespace kv
