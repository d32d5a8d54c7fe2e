// SPDX-License-Identifier: GPL-3.0-or-later
// The heaviest frames the game really draws: each stage's boss fight, from
// the warning to the boss's fall, played by the runner's autopilot with a
// ship that cannot die, on the fake clock with no pacing. Every frame is
// timed on its own (the frame's work and the palette conversion a present
// does); beside it, in the same run, the floor no frame can beat: the clear
// and that conversion alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/menu.h"
#include "base/world.h"
#include "game/frame_loop.h"
#include "media/render/surface.h"
#include "platform/headless/autopilot.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"

using namespace kv;

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }


struct Fight {
    std::vector<double> frameUs;   // every frame from the warning to the fall
    bool reached = false;          // the warning came
    bool fell = false;             // and the boss fell
};

// No stage comes near this: a stage and its boss take a few thousand frames.
constexpr int kFrameBound = 40000;

Fight PlayBossFight(int stage, unsigned long long seed, std::vector<uint32_t>& rgb) {
    Fight fight;
    ResetProgramState();
    HeadlessPlatform plat(KORVANE_DATA_DIR "/");
    SetPlatform(&plat);
    StartUp(seed);
    world.GameMode = Title;
    // Every effect drawn and every sprite masked, whatever a kavrin.ini left
    // in the program folder says: the heaviest way the game can draw.
    settings.spflgEt = settings.spflgMt = settings.spflgBm = settings.spflgEn = 1;
    settings.dsflgDots = settings.dsflgStar = 1;
    settings.scrStars = 19;
    // Digest play of the one stage, as the settings dialog chooses it.
    settings.flgDigest = 1;
    settings.DigestStage = static_cast<int16_t>(stage - 1);
    plat.QueueMenu(0, Mnu::Start);
    bool inFight = false;
    for (int f = 0; f < kFrameBound && !plat.Quitting(); ++f) {
        plat.BeginFrame();
        Autopilot(plat);
        world.Shield = 100;
        if (world.MyHit < 0) world.MyHit = 0;
        if (!inFight && world.GameMode == Play && world.WarnTimer > 0) inFight = fight.reached = true;
        auto t0 = Clock::now();
        RunFrame();
        PaletteToRgb32(Ksmap, rgb.data());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(rgb.data());
        world.Shield = 100;
        plat.EndFrame();
        if (inFight) fight.frameUs.push_back(Micros(t1 - t0));
        if (inFight && world.WarnTimer < 0) {
            fight.fell = true;
            break;
        }
    }
    SetPlatform(nullptr);
    return fight;
}

// The clear every frame starts with and the conversion every present does.
double FloorUs(std::vector<uint32_t>& rgb) {
    std::vector<double> t;
    for (int i = 0; i < 201; ++i) {
        auto t0 = Clock::now();
        BitBlt(Ksmap, 0, 0, 333, 461, Ksmap, 0, 0, BLACKNESS);
        PaletteToRgb32(Ksmap, rgb.data());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
        t.push_back(Micros(t1 - t0));
    }
    std::nth_element(t.begin(), t.begin() + 100, t.end());
    return t[100];
}

// Each iteration replays the same fight (same seed, same autopilot, so the
// same frames); a frame's cost is its least over the replays, which strips
// what the machine's other work adds, and the heaviest frame is the largest
// of those. The time reported is the fight's frames only.
void BM_BossFight(benchmark::State& state) {
    int stage = static_cast<int>(state.range(0));
    std::vector<uint32_t> rgb(333 * 461);
    std::vector<double> least;
    double rawWorst = 0, floorUs = 1e30;
    for (auto _ : state) {
        Fight fight = PlayBossFight(stage, 1, rgb);
        if (!fight.reached || !fight.fell) {
            state.SkipWithError(fight.reached ? "the boss did not fall" : "no boss warning");
            return;
        }
        if (least.empty()) least = fight.frameUs;
        if (least.size() != fight.frameUs.size()) {
            state.SkipWithError("a replay of the fight took a different course");
            return;
        }
        double sum = 0;
        for (size_t i = 0; i < least.size(); ++i) {
            sum += fight.frameUs[i];
            least[i] = std::min(least[i], fight.frameUs[i]);
            rawWorst = std::max(rawWorst, fight.frameUs[i]);
        }
        state.SetIterationTime(sum / 1e6);
        floorUs = std::min(floorUs, FloorUs(rgb));
    }
    size_t n = least.size();
    size_t heaviest = static_cast<size_t>(std::max_element(least.begin(), least.end()) - least.begin());
    double worst = least[heaviest];
    std::vector<double> sorted = least;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double us : sorted) sum += us;
    state.counters["frames"] = static_cast<double>(n);
    state.counters["mean_us"] = sum / static_cast<double>(n);
    state.counters["fps"] = 1e6 * static_cast<double>(n) / sum;   // unpaced, as with no-wait
    state.counters["median_us"] = sorted[n / 2];
    state.counters["p99_us"] = sorted[std::min(n - 1, n * 99 / 100)];
    state.counters["worst_us"] = worst;
    state.counters["worst_at"] = static_cast<double>(heaviest);   // frames after the warning
    state.counters["raw_worst_us"] = rawWorst;                    // with the machine's noise
    state.counters["floor_us"] = floorUs;
    state.counters["worst_x_floor"] = worst / floorUs;
    // The share of the 51 ms period the heaviest frame takes, in per cent.
    state.counters["worst_pct_of_period"] = worst / 510.0;
}
BENCHMARK(BM_BossFight)->DenseRange(1, 6)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
