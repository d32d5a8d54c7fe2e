// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/sim_replay.h"

#include <cstdio>

#include "base/seam/host.h"

#include "base/world.h"
#include "shell/replay_files.h"

namespace kv {

bool SimReplay::Open(const std::string& recordPath, const std::string& replayPath, bool god, int sumEvery, std::string& error) {
    if (!replayPath.empty()) {
        Replay r;
        if (!ReadReplayFile(replayPath, r, error)) {
            error = replayPath + ": " + error;
            return false;
        }
        player = std::make_unique<ReplayPlayer>(std::move(r));
        SetTap(player.get());
        return true;
    }
    if (!recordPath.empty()) {
        // The runner records the first game it plays.
        auto opened = std::make_shared<bool>(false);
        recorder = std::make_unique<ReplayRecorder>([this, recordPath, opened]() -> std::unique_ptr<ReplaySink> {
            if (*opened) return nullptr;
            *opened = true;
            auto sink = FileReplaySink::Open(recordPath);
            if (!sink) recordError = TheHost().LastError();
            else sink->onFailed = [this](const std::string&, const std::string& why) { recordError = why; };
            return sink;
        });
        recorder->god = god;
        if (sumEvery > 0) recorder->sumEvery = sumEvery;
        // Said before the run, not after it: the file can be made.
        if (!TheHost().OpenWrite(recordPath)) {
            recordError = TheHost().LastError();
            return false;
        }
        SetTap(recorder.get());
    }
    return true;
}

int SimReplay::Report() {
    if (!player) return 0;
    if (player->outcome() == ReplayPlayer::Outcome::Stopped || player->outcome() == ReplayPlayer::Outcome::Playing) {
        // Stopped by the cap before the recording's end: as far as it went, it agreed.
        std::printf("replay=capped frames=%d\n", player->framesPlayed());
        return 0;
    }

    if (player->outcome() == ReplayPlayer::Outcome::Desync || player->outcome() == ReplayPlayer::Outcome::Playing) {
        std::printf("replay=desync frame=%d\n", player->desyncFrame() >= 0 ? player->desyncFrame() : player->framesPlayed());
        // The likely cause, when the stages are not the ones the game was played with.
        for (const std::string& name : player->differingScripts())
            std::fprintf(stderr, "korvane-sim: %s differs from the one recorded\n", name.c_str());
        return 1;
    }
    std::printf("replay=ok frames=%d score=%d\n", player->framesPlayed(), world.Score);
    return 0;
}

} // namespace kv
