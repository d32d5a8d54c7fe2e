// SPDX-License-Identifier: GPL-3.0-or-later
// A tune as the device hears it from the synthesizer, played live or
// rendered once for the cache: the same blocks and the same end.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/sdl/midi_synth.h"
#include "platform/sdl/tune_cache.h"

namespace kv {

// The synthesizer is heard while a tune plays or a note rings, and for a
// second after, while the reverb dies away; then it is silent and costs nothing.
class SynthTail {
public:
    // Whether the next block of `frames` is to be rendered.
    bool Next(bool sounding, int frames, int rate) {
        if (sounding) frames_ = long(kSeconds) * rate;
        else frames_ = frames_ > frames ? frames_ - frames : 0;
        return frames_ > 0;
    }
    void Clear() { frames_ = 0; }

private:
    static constexpr int kSeconds = 1;
    long frames_ = 0;
};

// The device asks for blocks of this many frames; a render goes by the same
// blocks so that it ends where live play ends. 1024 frames (32 ms) is the
// largest buffer that keeps an effect within two frames of the frame that
// asks for it (bench_latency): its first sample is in SDL's disk output at
// most 35 ms later, and a device's own queue of two buffers makes that 99 ms.
// 2048 frames would be 56 ms in the file but up to 184 ms from a speaker.
constexpr int kDeviceFrames = 1024;

// Plays the tune through the loaded synthesizer from its start to the end of
// its tail into tune; false when it does not play or `cancel` was set.
bool RenderTune(MidiSynth& synth, const std::vector<uint8_t>& smf, CachedTune& tune,
                const std::atomic<bool>* cancel = nullptr);

} // namespace kv
