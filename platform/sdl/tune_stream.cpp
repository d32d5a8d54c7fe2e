// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/tune_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/seam/host.h"
#include "platform/sdl/tune_cache.h"

namespace kv {
namespace {
// Plays a cache entry from disk through a ring of chunks, so that mixing never waits for a file.
// TuneReader's thread calls ReadAhead, which checks a chunk, copies it into the ring and moves
// read_ on; MixNext adds the ready frames to the output and moves played_ on, which frees room for
// the next chunk. These two marks, with end_ for where good data stops, are all that the two sides
// share, without a lock. TuneReader's own mutex guards only its list of streams.
constexpr float kScale = 1.0f / 16384.0f;   // full scale at 2.0, as the entries are written
// How often the reader looks whether there is room ahead: well inside the
// second a chunk lasts.
constexpr auto kReaderPeriod = std::chrono::milliseconds(250);
} // namespace

TuneStream::TuneStream(std::string path, uint64_t dataOffset, size_t frames, size_t chunkFrames,
                       std::vector<uint64_t> sums)
    : path_(std::move(path)), dataOffset_(dataOffset), frames_(frames), chunkFrames_(chunkFrames),
      sums_(std::move(sums)), ring_(2 * kRingChunks * chunkFrames), end_(frames) {
    scratch_.reserve(chunkFrames_ * 2 * sizeof(int16_t));
}

// Reading goes back to the start of the chunk, because a checksum covers a whole one: with 48000
// frames a chunk, frame 100000 sets read_ to 96000 and played_ to 100000. The relaxed stores order
// nothing for other threads, so call it before the stream is shared.
void TuneStream::StartAt(size_t frame) {
    frame = std::min(frame, frames_);
    read_.store(frame - frame % chunkFrames_, std::memory_order_relaxed);
    played_.store(frame, std::memory_order_relaxed);
}

bool TuneStream::ReadAhead() {
    for (;;) {
        const size_t read = read_.load(std::memory_order_relaxed);
        const size_t end = end_.load(std::memory_order_relaxed);
        if (read >= end) return false;
        // A chunk is read only once the slot it overwrites has been played out. The acquire pairs
        // with the release in MixNext, so the mixer is done with those samples before they are
        // replaced.
        if (read + chunkFrames_ > played_.load(std::memory_order_acquire) + kRingChunks * chunkFrames_) return true;
        const size_t chunk = read / chunkFrames_;
        const size_t frames = std::min(chunkFrames_, frames_ - read);
        const size_t bytes = frames * 2 * sizeof(int16_t);
        Host& host = TheHost();
        if (!host.ReadFileAt(path_, dataOffset_ + uint64_t(read) * 2 * sizeof(int16_t), bytes, scratch_) ||
            scratch_.size() != bytes || TuneCache::Checksum(scratch_.data(), bytes) != sums_[chunk]) {
            // Damaged or gone: the rest is silence, and the tune is
            // rendered again for the next time.
            end_.store(read, std::memory_order_relaxed);
            host.Remove(path_);
            return false;
        }
        const size_t at = (chunk % kRingChunks) * chunkFrames_ * 2;
        std::memcpy(ring_.data() + at, scratch_.data(), bytes);
        // Released after the copy, so a mixer that sees the new mark also sees the samples.
        read_.store(read + frames, std::memory_order_release);
    }
}

void TuneStream::MixNext(float* stereo, int frames, float from, float to) {
    const size_t played = played_.load(std::memory_order_relaxed);
    const size_t want = std::min(size_t(std::max(frames, 0)), frames_ - std::min(played, frames_));
    const size_t read = read_.load(std::memory_order_acquire);
    // Just after StartAt, read_ can lie behind played_; the test keeps the unsigned difference
    // from wrapping.
    const size_t ready = read > played ? read - played : 0;
    const size_t take = std::min(want, ready);
    // The gain stops one step short of `to`, where the next block can take over: from 0 to 1 in 4
    // frames gives 0, 0.25, 0.5, 0.75.
    const float step = frames > 0 ? (to - from) / float(frames) : 0.0f;
    const size_t ringFrames = kRingChunks * chunkFrames_;
    for (size_t f = 0; f < take; ++f) {
        const float g = kScale * (from + step * float(f));
        const size_t at = 2 * ((played + f) % ringFrames);
        stereo[2 * f] += g * float(ring_[at]);
        stereo[2 * f + 1] += g * float(ring_[at + 1]);
    }
    // Frames that are not there are passed over as silence, so the music
    // keeps its time (a damaged end is skipped to its end).
    const bool lost = played + want > end_.load(std::memory_order_relaxed);
    // If the reader is merely late, only the mixed frames count as played and the tune resumes
    // from the same frame.
    played_.store(played + (lost ? want : take), std::memory_order_release);
}

TuneReader::~TuneReader() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TuneReader::Follow(const std::shared_ptr<TuneStream>& stream) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        streams_.push_back(stream);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

void TuneReader::Run() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!quit_) {
        if (streams_.empty()) {
            wake_.wait(hold);   // nothing plays: no waking until something does
            continue;
        }
        std::vector<std::shared_ptr<TuneStream>> now;
        for (const auto& w : streams_)
            if (auto s = w.lock()) now.push_back(std::move(s));
        // Files are read without the lock, so Follow never waits for the disk; the pointers in
        // `now` keep the streams alive meanwhile.
        hold.unlock();
        std::vector<const TuneStream*> done;   // read whole, or over
        for (const auto& s : now)
            if (!s->ReadAhead() || s->Ended()) done.push_back(s.get());
        hold.lock();
        // Matched by pointer, not by position, since Follow may have added streams during the
        // reads.
        std::erase_if(streams_, [&](const std::weak_ptr<TuneStream>& w) {
            auto s = w.lock();
            return !s || std::find(done.begin(), done.end(), s.get()) != done.end();
        });
        // Dropped before the wait, or the reader would keep finished streams alive for another
        // period.
        now.clear();
        if (!streams_.empty()) wake_.wait_for(hold, kReaderPeriod);
    }
}

} // namespace kv
