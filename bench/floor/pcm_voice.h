// SPDX-License-Identifier: GPL-3.0-or-later
// The floor's music: samples rendered beforehand, played in a loop through
// an SDL audio device opened as the game opens its own (the mix's rate,
// 32-bit float stereo, the game's buffer), added into the buffer at a gain
// as a cached tune is. No synthesizer: what playing costs at the least.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace floor_bench {

class PcmVoice {
public:
    PcmVoice() = default;
    PcmVoice(const PcmVoice&) = delete;
    PcmVoice& operator=(const PcmVoice&) = delete;
    ~PcmVoice();
    // Opens the device and starts the loop; false (and silence) when there
    // is no device.
    bool Start();
    // The device's buffer in frames, as it was opened; 0 before Start.
    int BufferFrames() const { return bufferFrames_; }

private:
    static void Callback(void* self, uint8_t* stream, int len);
    std::vector<int16_t> samples_;   // interleaved stereo
    size_t at_ = 0;                  // the next sample, read by the callback only
    uint32_t device_ = 0;
    int bufferFrames_ = 0;
};

} // namespace floor_bench
