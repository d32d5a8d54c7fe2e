#include "platform/headless/sim_replay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/world.h"
#include "shell/replay_files.h"

namespace kv {

bool SimReplay::Open(const std::string& recordPath, const std::string& replayPath, bool god, int sumEvery, std::string& error) {
    if (!replayPath.empty()) {
        std::ifstream in(replayPath, std::ios::binary);
        if (!in) {
            error = "cannot read replay " + replayPath;
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        Replay r;
        if (!ParseReplay(ss.str(), r, error)) {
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
        recorder = std::make_unique<ReplayRecorder>([recordPath, opened]() -> std::unique_ptr<ReplaySink> {
            if (*opened) return nullptr;
            *opened = true;
            return FileReplaySink::Open(recordPath);
        });
        recorder->god = god;
        if (sumEvery > 0) recorder->sumEvery = sumEvery;
        std::FILE* probe = std::fopen(recordPath.c_str(), "wb");
        if (!probe) {
            error = "cannot write replay " + recordPath;
            return false;
        }
        std::fclose(probe);
        SetTap(recorder.get());
    }
    return true;
}

int SimReplay::Report() const {
    if (!player) return 0;
    if (player->outcome() == ReplayPlayer::Outcome::Desync || player->outcome() == ReplayPlayer::Outcome::Playing) {
        std::printf("replay=desync frame=%d\n", player->desyncFrame() >= 0 ? player->desyncFrame() : player->framesPlayed());
        return 1;
    }
    std::printf("replay=ok frames=%d score=%d\n", player->framesPlayed(), world.Score);
    return 0;
}

} // namespace kv
