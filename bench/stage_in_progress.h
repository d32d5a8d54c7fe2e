// SPDX-License-Identifier: GPL-3.0-or-later
// A stage in progress to time frames of, for the benchmarks: stage 1 started
// from the title and played 400 frames by the autopilot, with a ship that
// cannot die.
#pragma once
#include "base/world.h"
#include "game/frame_loop.h"
#include "platform/headless/autopilot.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"

namespace kv::bench {

struct StageInProgress {
    HeadlessPlatform plat{KORVANE_DATA_DIR "/"};
    StageInProgress() {
        ResetProgramState();
        SetPlatform(&plat);
        StartUp(1);
        world.GameMode = Title;
        plat.recordCalls = false;
        MenuCommand(Mnu::Nowait);
        MenuCommand(Mnu::Start);
        Frames(400);
    }
    ~StageInProgress() { SetPlatform(nullptr); }
    StageInProgress(const StageInProgress&) = delete;
    StageInProgress& operator=(const StageInProgress&) = delete;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            plat.BeginFrame();
            Autopilot(plat);
            world.Shield = 100;
            if (world.MyHit < 0) world.MyHit = 0;
            RunFrame();
            plat.EndFrame();
        }
    }
};

} // namespace kv::bench
