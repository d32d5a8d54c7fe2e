// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-sim's command line: what a run is asked to do.
#pragma once
#include <string>
#include <vector>

namespace kv {

struct RunOptions {
    std::string folder, inputPath, tracePath, statePath, exportDir, pictureDir;
    // No user stage folder unless named: a run is the same on every machine.
    std::string stagesDir, playStage;
    std::string recordPath, replayPath;
    long long seed = 1, frames = 200, stage = 0, sumEvery = 0;
    double pace = 1.0;   // --pace: how long a frame's wait lasts on the clock, in frames
    bool framesGiven = false;
    bool god = false, autopilot = false, keepSettings = false;
    struct Shot { long long frame; std::string path; };
    std::vector<Shot> shots;
    // --save-state FRAME:FILE (the state at the top of that frame) and
    // --load-state FILE (the run goes on from the frame it was saved at).
    std::vector<Shot> saveStates;
    std::string loadState;
};

// What a step of the run returns when the run goes on; any other value is the
// process's exit code.
inline constexpr int kGoOn = -1;

// Reads the options into `o` (its folder already the default, and ending in
// '/' after); --help and --check run here and give their exit code, a bad
// option is said on stderr and gives 2.
int ParseOptions(int argc, char** argv, RunOptions& o);

// Says "korvane-sim: MSG" on stderr; the exit code of a run that cannot start (2).
int Fail(const std::string& msg);

} // namespace kv
