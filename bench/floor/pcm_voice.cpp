// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/floor/pcm_voice.h"

#include <SDL.h>

#include <cmath>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/tune_render.h"   // the game's device buffer

namespace floor_bench {
namespace {
constexpr int kRate = kv::SdlAudio::kMixRate;
constexpr int kDeviceFrames = kv::kDeviceFrames;
// Four seconds of a soft chord, looped.
constexpr int kLoopSeconds = 4;
constexpr double kTwoPi = 6.283185307179586;
// Maps the int16 range onto floats from -1 up to just below 1: -32768 gives exactly -1.0.
constexpr float kMusicGain = 1.0f / 32768.0f;
} // namespace

PcmVoice::~PcmVoice() {
    if (device_) SDL_CloseAudioDevice(device_);   // the callback has stopped when this returns
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool PcmVoice::Start() {
    // The samples are complete before the device opens, because the callback reads them on SDL's
    // audio thread without a lock.
    const size_t frames = size_t(kRate) * kLoopSeconds;
    samples_.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double v = 0.12 * std::sin(kTwoPi * 220.0 * t) + 0.08 * std::sin(kTwoPi * 277.2 * t) +
                         0.06 * std::sin(kTwoPi * 329.6 * t);
        // The three amplitudes sum to 0.26, so no value goes beyond about 8519 and the cast cannot
        // overflow.
        samples_[2 * i] = samples_[2 * i + 1] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &PcmVoice::Callback;
    want.userdata = this;
    // Allowed changes of 0 make SDL convert for differing hardware, so the callback can count on
    // float stereo at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    bufferFrames_ = have.samples;
    // SDL opens devices paused; the callback starts to run from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void PcmVoice::Callback(void* self, uint8_t* stream, int len) {
    auto* v = static_cast<PcmVoice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t n = size_t(len) / sizeof(float);
    for (size_t i = 0; i < n; ++i) {
        out[i] = float(v->samples_[v->at_]) * kMusicGain;
        // at_ counts single samples, not frames; the size is even, so wrapping to 0 lands on a
        // left sample and the channels stay in step.
        if (++v->at_ == v->samples_.size()) v->at_ = 0;
    }
}

} // namespace floor_bench
