// SPDX-License-Identifier: GPL-3.0-or-later
// How late an effect sounds after the frame that asks for it, for each size
// of the device's buffer. SDL's disk driver writes the mix into a file as a
// device would play it, paced in real time, one buffer at a time: the delay
// is the time from the frame's call until the effect's first sample is in
// the file (max_ms, mean_ms), found by watching the file grow. A real device
// plays that sample only after its own queue, which SDL asks ALSA to make
// two buffers long: with_device_queue_ms adds it to the worst delay. The
// effects must sound within two frames (100 ms).
//
// Twelve effects a size, each at another point of the device's cycle; a run
// takes about eight seconds a size.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "media/embedded.h"
#include "platform/sdl/sdl_audio.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEffects = 12;
constexpr int kEffectId = 1006;   // the boss warning's beep: short, sharp at its start

// Frames of silence at the start of the effect itself, at the mix's rate.
long LeadingSilence(const kv::EmbeddedSound& s) {
    SDL_AudioSpec wave{};
    uint8_t* buf = nullptr;
    uint32_t len = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(s.data, int(s.size)), 1, &wave, &buf, &len)) return 0;
    uint32_t i = 0;
    while (i < len && buf[i] == 128) ++i;   // 8-bit unsigned: 128 is silence
    SDL_FreeWAV(buf);
    return long(double(i) * kv::SdlAudio::kMixRate / wave.freq);
}

long FramesIn(const std::string& file) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(file, ec);
    return ec ? 0 : long(bytes / (2 * sizeof(float)));
}

void BM_EffectLatency(benchmark::State& state) {
    const int frames = int(state.range(0));
    const std::string file =
        (std::filesystem::temp_directory_path() / ("korvane-latency-" + std::to_string(frames) + ".raw")).string();
    const kv::EmbeddedSound* beep = kv::FindEmbeddedSound(kEffectId);
    if (!beep) {
        state.SkipWithError("no effect");
        return;
    }
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::vector<double> delays;
    for (auto _ : state) {
        std::vector<long> asked;
        std::vector<double> waited;
        {
            kv::SdlAudio audio;
            if (!audio.Open(KORVANE_DEFAULT_SOUNDFONT, frames)) {
                state.SkipWithError("the disk driver does not open");
                return;
            }
            audio.PlayWave(beep->data, beep->size);   // the device runs from the first sound on
            SDL_Delay(600);
            for (int k = 0; k < kEffects; ++k) {
                // Each effect at another point of the device's cycle.
                SDL_Delay(Uint32(13 * k % 97));
                const long before = FramesIn(file);
                const auto asked_at = Clock::now();
                audio.PlayWave(beep->data, beep->size);
                while (FramesIn(file) == before) std::this_thread::sleep_for(std::chrono::microseconds(100));
                asked.push_back(before);
                waited.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked_at).count());
                SDL_Delay(550);
            }
        }
        std::vector<float> samples(size_t(FramesIn(file)) * 2);
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
        const long lead = LeadingSilence(*beep);
        for (size_t k = 0; k < asked.size(); ++k) {
            // From the first frame written after the call to the effect's
            // first sound: 0 unless a block was already on its way.
            size_t i = size_t(asked[k]) * 2;
            while (i < samples.size() && std::fabs(samples[i]) < 1e-6f) ++i;
            if (i >= samples.size()) continue;
            delays.push_back(waited[k] + double(long(i / 2) - asked[k] - lead) * 1000.0 / kv::SdlAudio::kMixRate);
        }
    }
    std::remove(file.c_str());
    if (delays.empty()) {
        state.SkipWithError("no effect was heard");
        return;
    }
    const double most = *std::max_element(delays.begin(), delays.end());
    double sum = 0;
    for (double d : delays) sum += d;
    state.counters["mean_ms"] = sum / double(delays.size());
    state.counters["max_ms"] = most;
    state.counters["with_device_queue_ms"] = most + 2000.0 * frames / kv::SdlAudio::kMixRate;
    state.SetLabel(std::to_string(frames) + "-frame buffer, " + std::to_string(delays.size()) + " effects");
}
BENCHMARK(BM_EffectLatency)->Arg(512)->Arg(1024)->Arg(2048)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
