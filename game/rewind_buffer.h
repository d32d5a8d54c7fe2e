// SPDX-License-Identifier: GPL-3.0-or-later
// The last ten seconds of play, one saved state a frame, so that a held key
// can run the game backwards at the frame rate.
#pragma once
#include <vector>

#include "game/snapshot.h"

namespace kv {

class RewindBuffer {
public:
    static constexpr int kFrames = 200;   // ten seconds at 20 frames a second

    RewindBuffer();
    // Forgets every state kept (a new game, a state loaded).
    void Clear();
    // Keeps the state the game stands in: call once where a rewind may go
    // back to (the start of a game) and after each frame. The oldest state
    // goes once kFrames frames lie behind the newest. Allocates nothing once
    // the ring has gone round (every slot has held a state).
    void Record();
    // Puts the game one frame earlier: the newest state is dropped and the
    // one before it put back, the music left alone (FollowMusic once the
    // rewind ends). False, and nothing changed, when no earlier state is kept.
    bool StepBack();
    // How many frames back StepBack can still go.
    int FramesBack() const { return count_ > 0 ? count_ - 1 : 0; }

private:
    std::vector<Snapshot> ring_;   // kFrames + 1 states: the newest and the kFrames before it
    int newest_ = -1;              // index of the newest state
    int count_ = 0;                // states kept
};

} // namespace kv
