// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-sim's replay options: --record FILE writes the game the runner
// plays, --replay FILE plays one back and checks it.
#pragma once
#include <memory>
#include <string>

#include "shell/replay_session.h"

namespace kv {

struct SimReplay {
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    // Why --record's file could not be written ("" while it could).
    std::string recordError;
    // Sets the tap up; false with error when a file cannot be read or written.
    bool Open(const std::string& recordPath, const std::string& replayPath, bool god, int sumEvery, std::string& error);
    // True once a replay being played has ended.
    bool Ended() const { return player && player->outcome() != ReplayPlayer::Outcome::Playing; }
    // The summary line and the exit status of a playback.
    int Report();
};

} // namespace kv
