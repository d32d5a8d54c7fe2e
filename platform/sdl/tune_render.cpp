// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/tune_render.h"

namespace kv {

// Renders block by block until SynthTail finds the sound has died away, looking at cancel before
// each block; after a cancelled render, tune holds only the part done so far.
bool RenderTune(MidiSynth& synth, const std::vector<uint8_t>& smf, CachedTune& tune, const std::atomic<bool>* cancel) {
    if (!synth.Play(smf)) return false;
    std::vector<float> block(size_t(2) * kDeviceFrames);
    SynthTail tail;
    while (tail.Next(synth.Sounding(), kDeviceFrames, tune.Rate())) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return false;
        synth.Render(block.data(), kDeviceFrames);
        tune.Append(block.data(), kDeviceFrames);
    }
    synth.Stop();
    return true;
}

} // namespace kv
