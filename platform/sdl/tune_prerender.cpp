// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/tune_prerender.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

#include "platform/sdl/midi_synth.h"
#include "platform/sdl/tune_render.h"

namespace kv {
namespace {

// The renderer takes only time no one else wants, so the frame loop and the
// audio callback never wait for it.
void LowestPriority() {
    sched_param none{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

} // namespace

TunePrerender::TunePrerender(const TuneCache& cache, std::string soundfont, int rate)
    : cache_(cache), soundfont_(std::move(soundfont)), rate_(rate) {}

TunePrerender::~TunePrerender() {
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

void TunePrerender::Add(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> hold(mutex_);
    for (const std::string& p : paths)
        if (std::find(queue_.begin(), queue_.end(), p) == queue_.end()) queue_.push_back(p);
    if (running_ || queue_.empty()) return;
    // The last thread has said it is done: joining it does not wait.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread([this] { Run(); });
}

void TunePrerender::Wait() {
    std::unique_lock<std::mutex> hold(mutex_);
    done_.wait(hold, [this] { return !running_; });
}

void TunePrerender::Run() {
    LowestPriority();
    MidiSynth synth;   // loaded for the first tune that needs it
    for (;;) {
        std::string path;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            if (queue_.empty() || cancel_) {
                queue_.clear();
                running_ = false;
                done_.notify_all();
                return;
            }
            path = queue_.front();
        }
        RenderOne(path, synth);
        std::lock_guard<std::mutex> hold(mutex_);
        queue_.pop_front();
    }
}

void TunePrerender::RenderOne(const std::string& path, MidiSynth& synth) {
    std::vector<uint8_t> smf;
    if (!ReadMidiFile(path, smf) || !IsMidiFile(smf.data(), smf.size())) return;
    const uint64_t key = TuneCache::KeyOf(smf, soundfont_, rate_);
    if (cache_.Has(key, rate_)) return;
    if (!synth.Loaded() && !synth.Load(soundfont_, rate_)) return;
    CachedTune tune(rate_);
    if (RenderTune(synth, smf, tune, &cancel_)) cache_.Store(key, tune);
}

} // namespace kv
