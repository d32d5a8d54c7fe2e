// SPDX-License-Identifier: GPL-3.0-or-later
// Jumping about in a replay being played: a saved state is kept every few
// frames as it plays, and a jump puts back the nearest one at or before the
// frame asked for and plays the frames up to it unseen and unheard.
#pragma once
#include <cstdint>
#include <vector>

#include "game/snapshot.h"
#include "shell/replay_session.h"

namespace kv {

class ReplaySeeker {
public:
    static constexpr int kEvery = 100;   // frames between two states kept (five seconds)

    // For a playback that has begun (ReplayPlayer::Begin): keeps its first state.
    explicit ReplaySeeker(ReplayPlayer& player, int every = kEvery);
    // Call after each frame of the playback: keeps the state of every
    // `every`-th frame not yet kept.
    void Record();
    // Puts the game at the top of `frame` (0 to the replay's length), the
    // music at its place there; the frame that follows is that frame. Frames
    // not yet played are played on to it. Runs no events and shows nothing
    // meanwhile. False, with nothing changed, for a frame outside the
    // recording or a playback taken over; a jump that meets the end of the
    // replay (a desync) stops there.
    bool SeekTo(int32_t frame);
    // The frame the playback stands at (the next to run).
    int32_t Frame() const { return player_.framesPlayed(); }
    // The furthest frame a jump lands on without playing frames first.
    int32_t KeptUpTo() const { return states_.empty() ? 0 : static_cast<int32_t>(states_.size() - 1) * every_; }

private:
    ReplayPlayer& player_;
    int every_;
    std::vector<Snapshot> states_;   // states_[k]: the top of frame k * every_
};

} // namespace kv
