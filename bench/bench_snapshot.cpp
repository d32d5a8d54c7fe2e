// SPDX-License-Identifier: GPL-3.0-or-later
// What a saved state costs: taking one into a state that held one (the rewind
// ring does it every frame), putting one back (a rewind step, a load), the
// file form, and a jump in a replay. Stage 1 played by the autopilot with a
// ship that cannot die.
#include <benchmark/benchmark.h>

#include "base/world.h"
#include "bench/stage_in_progress.h"
#include "game/frame_loop.h"
#include "game/rewind_buffer.h"
#include "game/snapshot.h"
#include "shell/shell.h"

using namespace kv;

namespace {

using Game = bench::StageInProgress;

void BM_TakeSnapshot(benchmark::State& state) {
    Game g;
    Snapshot s;
    TakeSnapshot(s);
    for (auto _ : state) {
        TakeSnapshot(s);
        benchmark::DoNotOptimize(s.world.Score);
    }
}
BENCHMARK(BM_TakeSnapshot);

// Arg 0: the music held (a rewind step); 1: the music follows (a load).
void BM_RestoreSnapshot(benchmark::State& state) {
    Game g;
    Snapshot s;
    TakeSnapshot(s);
    const MusicOnRestore music = state.range(0) ? MusicOnRestore::Follow : MusicOnRestore::Hold;
    for (auto _ : state) RestoreSnapshot(s, music);
}
BENCHMARK(BM_RestoreSnapshot)->Arg(0)->Arg(1);

// A frame with the rewind ring kept, against one without.
void BM_FrameWithRewind(benchmark::State& state) {
    Game g;
    RewindBuffer rewind;
    for (auto _ : state) {
        g.Frames(1);
        if (state.range(0)) rewind.Record();
    }
}
BENCHMARK(BM_FrameWithRewind)->Arg(0)->Arg(1);

void BM_SnapshotFileForm(benchmark::State& state) {
    Game g;
    Snapshot s, back;
    TakeSnapshot(s);
    std::string err;
    for (auto _ : state) {
        std::string text = FormatSnapshot(s);
        benchmark::DoNotOptimize(ParseSnapshot(text, back, err));
    }
}
BENCHMARK(BM_SnapshotFileForm);

} // namespace
