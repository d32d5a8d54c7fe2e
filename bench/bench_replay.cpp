// SPDX-License-Identifier: GPL-3.0-or-later
// What recording a game costs a frame: the World checksum (written every 100
// frames), and the recorder's whole per-frame work (input noted, a line
// formatted, the frame's lines handed to the file) against a frame with no
// recorder. Stage 1 played by the autopilot with a ship that cannot die.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "base/replay_world.h"
#include "base/world.h"
#include "bench/stage_in_progress.h"
#include "game/frame_loop.h"
#include "shell/replay_files.h"
#include "shell/shell.h"

using namespace kv;

namespace {

using Game = bench::StageInProgress;

void BM_WorldChecksum(benchmark::State& state) {
    Game g;
    for (auto _ : state) benchmark::DoNotOptimize(WorldChecksum());
}
BENCHMARK(BM_WorldChecksum);

// Arg 0: no recorder; 1: recording to a file in /tmp.
void BM_FrameRecorded(benchmark::State& state) {
    Game g;
    std::unique_ptr<ReplayRecorder> rec;
    if (state.range(0)) {
        rec = std::make_unique<ReplayRecorder>([] { return FileReplaySink::Open("/tmp/korvane-bench-replay.kvr"); });
        SetTap(rec.get());
        MenuCommand(Mnu::Break);
        MenuCommand(Mnu::Start);   // the recording starts with the game
    }
    for (auto _ : state) g.Frames(1);
    SetTap(nullptr);
    rec.reset();
    std::remove("/tmp/korvane-bench-replay.kvr");
}
BENCHMARK(BM_FrameRecorded)->Arg(0)->Arg(1);

} // namespace
