// SPDX-License-Identifier: GPL-3.0-or-later
// Renders tunes into the cache on a thread of its own at the lowest
// priority, never in the frame loop. The thread lives only while there is
// work: it loads the synthesizer and the soundfont for the first tune that
// is not cached yet, frees them when the list is done and ends. A tune that
// cannot be rendered or stored is left out without a word: it then plays
// live, as it would without a cache.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/tune_cache.h"

namespace kv {

class TunePrerender {
public:
    TunePrerender(const TuneCache& cache, std::string soundfont, int rate);
    TunePrerender(const TunePrerender&) = delete;
    TunePrerender& operator=(const TunePrerender&) = delete;
    // Gives up the tune being rendered and waits for the thread to end.
    ~TunePrerender();

    // Queues the MIDI files at these paths (one not already waiting). Never
    // blocks beyond a lock.
    void Add(const std::vector<std::string>& paths);
    // Blocks until every tune queued is in the cache or left out.
    void Wait();

private:
    void Run();
    void RenderOne(const std::string& path, class MidiSynth& synth);

    const TuneCache& cache_;
    const std::string soundfont_;
    const int rate_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<std::string> queue_;
    bool running_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

} // namespace kv
