// SPDX-License-Identifier: GPL-3.0-or-later
// What the music costs: every tune of the program folder played through the
// desktop's own mixer (FluidSynth with the game's settings, at the mix's
// rate), offline, from its start for 20 s of music a run; a short tune rings
// out into the silence after it, as in the game. CPU time per run divided by
// 20 s is the share of a core the tune takes while it plays. BM_Cached is
// the same tune played from its rendering in the tune cache (rendered into
// a temporary folder before the runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"

namespace {

constexpr int kSecondsARun = 20;
constexpr int kBlockFrames = 1024;   // as the device asks for them

void BM_Tune(benchmark::State& state, const std::string& path, bool cached) {
    kv::SdlAudio audio;
    if (!audio.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kv::SdlAudio::kMixRate)) {
        state.SkipWithError("no soundfont");
        return;
    }
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "korvane-bench-music";
    if (cached) {
        audio.UseTuneCache(cache.string());
        audio.PrepareTunes({path});
        audio.WaitForTunes();
    }
    std::vector<float> block(2 * kBlockFrames);
    for (auto _ : state) {
        if (audio.StartMusic(path) != kv::MusicResult::Playing || audio.PlayingCached() != cached) {
            state.SkipWithError("the tune does not play");
            break;
        }
        for (long left = long(kSecondsARun) * kv::SdlAudio::kMixRate; left > 0; left -= kBlockFrames) {
            audio.Render(block.data(), int(std::min<long>(left, kBlockFrames)));
            benchmark::DoNotOptimize(block.data());
        }
    }
    audio.Close();
    if (cached) std::filesystem::remove_all(cache);
    // CPU seconds over seconds of music, in per cent: an inverted rate of
    // the music played.
    state.counters["pct_of_core"] = benchmark::Counter(kSecondsARun / 100.0 * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(kSecondsARun) + " s of music a run");
}

// What starting a cached tune costs the frame that starts it: the MIDI file
// for its key, the entry's header and checksums, its first second.
void BM_StartCached(benchmark::State& state, const std::string& path) {
    kv::SdlAudio audio;
    if (!audio.OpenOffline(KORVANE_DEFAULT_SOUNDFONT, kv::SdlAudio::kMixRate)) {
        state.SkipWithError("no soundfont");
        return;
    }
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "korvane-bench-start";
    audio.UseTuneCache(cache.string());
    audio.PrepareTunes({path});
    audio.WaitForTunes();
    for (auto _ : state) {
        if (audio.StartMusic(path) != kv::MusicResult::Playing || !audio.PlayingCached()) {
            state.SkipWithError("the tune does not play from the cache");
            break;
        }
    }
    audio.Close();
    std::filesystem::remove_all(cache);
}

int RegisterTunes() {
    std::vector<std::filesystem::path> tunes;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(KORVANE_DATA_DIR, ec))
        if (e.path().extension() == ".mid") tunes.push_back(e.path());
    std::sort(tunes.begin(), tunes.end());
    for (bool cached : {false, true})
        for (const auto& t : tunes)
            benchmark::RegisterBenchmark(((cached ? "BM_Cached/" : "BM_Tune/") + t.stem().string()).c_str(), BM_Tune,
                                         t.string(), cached)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime();
    for (const auto& t : tunes)
        benchmark::RegisterBenchmark(("BM_StartCached/" + t.stem().string()).c_str(), BM_StartCached, t.string())
            ->Unit(benchmark::kMillisecond);
    return 0;
}
const int registered = RegisterTunes();

} // namespace
