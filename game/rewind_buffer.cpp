// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/rewind_buffer.h"

namespace kv {

// Snapshots live in a ring sized once here; newest_ and count_ alone say which slots count, so
// Record overwrites the oldest and StepBack retreats without erasing.
RewindBuffer::RewindBuffer() : ring_(kFrames + 1) {}

void RewindBuffer::Clear() {
    newest_ = -1;
    count_ = 0;
}

void RewindBuffer::Record() {
    const int size = static_cast<int>(ring_.size());
    newest_ = (newest_ + 1) % size;
    TakeSnapshot(ring_[newest_]);
    if (count_ < size) ++count_;
}

bool RewindBuffer::StepBack() {
    // The newest state is the present frame, so going back needs a second one.
    if (count_ < 2) return false;
    const int size = static_cast<int>(ring_.size());
    // Adding size first keeps the index from going negative: with 201 slots, 0 wraps to 200.
    newest_ = (newest_ + size - 1) % size;
    --count_;
    RestoreSnapshot(ring_[newest_], MusicOnRestore::Hold);
    return true;
}

} // namespace kv
