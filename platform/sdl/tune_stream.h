// SPDX-License-Identifier: GPL-3.0-or-later
// A cached tune played from its file: a few seconds of it in memory, read
// ahead by a reader thread while the device's callback plays them, so that a
// tune of three minutes costs half a megabyte, not twenty.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

class TuneStream {
public:
    // The entry's samples start at dataOffset; sums has a checksum for each
    // chunk of chunkFrames frames.
    TuneStream(std::string path, uint64_t dataOffset, size_t frames, size_t chunkFrames, std::vector<uint64_t> sums);
    TuneStream(const TuneStream&) = delete;
    TuneStream& operator=(const TuneStream&) = delete;

    size_t Frames() const { return frames_; }
    // Plays from that frame on (past the end: nothing), read from the start
    // of its chunk. Before the stream is followed or played only.
    void StartAt(size_t frame);
    // Adds the next frames into stereo, fading from gain `from` to gain `to`
    // over them; what is not read yet (a stalled disk) or is damaged is
    // silence. The device's thread only. Allocates nothing.
    void MixNext(float* stereo, int frames, float from, float to);
    // True once every frame has been played.
    bool Ended() const { return played_.load(std::memory_order_relaxed) >= frames_; }
    // Reads chunks while there is room ahead of the player; false once the
    // whole tune is read (or a chunk was damaged: the entry is removed and
    // the rest is silence). The reader's thread only.
    bool ReadAhead();

private:
    static constexpr size_t kRingChunks = 4;

    const std::string path_;
    const uint64_t dataOffset_;
    const size_t frames_, chunkFrames_;
    const std::vector<uint64_t> sums_;
    std::vector<int16_t> ring_;          // kRingChunks chunks, interleaved stereo
    std::string scratch_;                // one chunk as read
    std::atomic<size_t> read_{0};        // frames in the ring so far (the reader's)
    std::atomic<size_t> played_{0};      // frames taken by the player
    std::atomic<size_t> end_;            // frames that can ever be read (less after damage)
};

// The thread that keeps the streams playing read ahead. It waits without
// waking while no stream plays.
class TuneReader {
public:
    TuneReader() = default;
    TuneReader(const TuneReader&) = delete;
    TuneReader& operator=(const TuneReader&) = delete;
    ~TuneReader();
    // Keeps the stream read ahead until it is read whole or let go.
    void Follow(const std::shared_ptr<TuneStream>& stream);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::weak_ptr<TuneStream>> streams_;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace kv
