// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_audio.h"

#include "platform/host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/platform.h"
#include "platform/sdl/alsa_quiet.h"

namespace kv {
namespace {

// The 8-bit effects are mixed at half scale, so that with the music's peaks
// they seldom reach the limiter.
constexpr float kEffectGain = 0.5f;
constexpr float kKnee = 0.75f;

// Above the knee the mix bends smoothly toward full scale instead of clipping.
float Limit(float x) {
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}
constexpr size_t kMaxMidiBytes = 4 << 20;

// The mix runs at 32 kHz (kMixRate): renders of every tune at 32 and at
// 44.1 kHz match within half a dB (most within a tenth) in every band up to
// 10 kHz, and 10 to 14 kHz comes out a dB louder (aliasing); what goes is the
// air above 14.5 kHz, 37 dB below the music, and the synthesizer, most of the
// game's CPU, does seven tenths of the work (bench_music). The effects are
// 11 kHz.
// A device buffer of 32 ms: short enough that an effect follows its frame.
constexpr int kDeviceFrames = 1024;
// The reverb rings out within a second of the last note.
constexpr int kReverbTailSeconds = 1;

class Locked {
public:
    explicit Locked(uint32_t dev) : dev_(dev) { if (dev_) SDL_LockAudioDevice(dev_); }
    ~Locked() { if (dev_) SDL_UnlockAudioDevice(dev_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
private:
    uint32_t dev_;
};

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    // Through the host: a pipe or a device by a tune's name is refused, not waited on.
    std::string bytes;
    if (!TheHost().ReadFile(path, bytes, kMaxMidiBytes + 1) || bytes.size() > kMaxMidiBytes) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

SdlAudio::SdlAudio() = default;
SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(const std::string& soundfontPath) {
    Close();
    // SDL must leave SIGINT and SIGTERM to the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    // Opened here only to learn that there is a device: it runs from the
    // first sound on, so a program that has made none (the title screen, a
    // game with the sound switched off) has no audio thread waking.
    if (!OpenDevice()) {
        Close();
        return false;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    ready_ = true;
    soundfont_ = soundfontPath;
    return true;
}

bool SdlAudio::OpenDevice() {
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    rate_ = have.freq;
    return true;
}

void SdlAudio::StartDevice() {
    if (device_ != 0 || !subsystem_) return;
    // A device gone since start-up leaves the program silent.
    if (OpenDevice()) SDL_PauseAudioDevice(device_, 0);
}

bool SdlAudio::OpenOffline(const std::string& soundfontPath, int sampleRate) {
    Close();
    rate_ = sampleRate;
    ready_ = true;
    soundfontTried_ = true;
    return midi_.Load(soundfontPath, rate_);
}

void SdlAudio::Close() {
    if (device_) SDL_CloseAudioDevice(device_);   // the callback has stopped when this returns
    device_ = 0;
    ready_ = false;
    midi_.Unload();
    soundfont_.clear();
    soundfontTried_ = false;
    tailFrames_ = 0;
    playing_.clear();
    voice_ = nullptr;
    voiceLen_ = voicePos_ = 0;
    waves_.clear();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

const SdlAudio::Decoded* SdlAudio::Decode(const uint8_t* wave, size_t size) {
    auto it = waves_.find(wave);
    if (it != waves_.end() && it->second->size == size) return it->second.get();
    auto d = std::make_unique<Decoded>();
    d->size = size;
    SDL_AudioSpec wav{};
    uint8_t* buf = nullptr;
    uint32_t len = 0;
    if (size <= uint32_t(INT32_MAX) &&
        SDL_LoadWAV_RW(SDL_RWFromConstMem(wave, int(size)), 1, &wav, &buf, &len)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, rate_) >= 0) {
            std::vector<uint8_t> work(size_t(len) * size_t(std::max(1, cvt.len_mult)));
            std::memcpy(work.data(), buf, len);
            cvt.buf = work.data();
            cvt.len = int(len);
            if (SDL_ConvertAudio(&cvt) == 0) {
                d->samples.resize(size_t(cvt.len_cvt) / sizeof(float));
                std::memcpy(d->samples.data(), work.data(), d->samples.size() * sizeof(float));
            }
        }
        SDL_FreeWAV(buf);
    }
    // An unreadable image is kept too (empty), so it is not tried again every time.
    Locked lock(device_);
    if (it != waves_.end() && voice_ == it->second->samples.data()) voice_ = nullptr, voiceLen_ = 0;
    auto& slot = waves_[wave];
    slot = std::move(d);
    return slot.get();
}

void SdlAudio::PlayWave(const uint8_t* wave, size_t size) {
    if (!ready_ || !wave || size == 0) return;
    StartDevice();
    const Decoded* d = Decode(wave, size);
    Locked lock(device_);
    voice_ = d->samples.empty() ? nullptr : d->samples.data();
    voiceLen_ = d->samples.size();
    voicePos_ = 0;
}

MusicResult SdlAudio::StartMusic(const std::string& path, uint32_t fromMs) {
    // departs: no-audio-port-busy
    if (!ready_) return MusicResult::PortBusy;   // no output at all: nothing can play
    std::vector<uint8_t> smf;
    if (!ReadFile(path, smf)) return MusicResult::FileNotFound;
    if (!IsMidiFile(smf.data(), smf.size())) return MusicResult::InvalidFile;
    StartDevice();
    LoadSynthOnce();
    Locked lock(device_);
    playing_.clear();
    if (!midi_.Loaded()) {
        midi_.Stop();
        return MusicResult::CannotLoadSynth;
    }
    if (!midi_.Play(smf, fromMs)) return MusicResult::InvalidFile;
    playing_ = path;
    return MusicResult::Playing;
}

void SdlAudio::LoadSynthOnce() {
    if (soundfontTried_) return;
    soundfontTried_ = true;
    // Loaded aside and put in place at once, so the device's callback is
    // held only for the exchange.
    MidiSynth loaded;
    if (!loaded.Load(soundfont_, rate_)) return;   // without it the music is silent, the effects are not
    Locked lock(device_);
    midi_.Swap(loaded);
}

void SdlAudio::StopMusic() {
    Locked lock(device_);
    midi_.Stop();
    playing_.clear();
}

void SdlAudio::Render(float* out, int frames) {
    const size_t n = size_t(frames) * 2;
    // While no tune plays, no note rings and no effect sounds, the output is
    // silence and neither the synthesizer nor the limiter has work.
    if (midi_.Sounding()) tailFrames_ = long(kReverbTailSeconds) * rate_;
    else tailFrames_ = std::max(0L, tailFrames_ - frames);
    if (tailFrames_ == 0 && !voice_) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    if (tailFrames_ > 0) midi_.Render(out, frames);
    else std::fill(out, out + n, 0.0f);
    if (float music = musicGain_; music != 1.0f && tailFrames_ > 0)
        for (size_t i = 0; i < n; ++i) out[i] *= music;
    if (voice_) {
        const float gain = kEffectGain * effectGain_;
        size_t take = std::min(n, voiceLen_ - voicePos_);
        for (size_t i = 0; i < take; ++i) out[i] += gain * voice_[voicePos_ + i];
        voicePos_ += take;
        if (voicePos_ >= voiceLen_) voice_ = nullptr;
    }
    for (size_t i = 0; i < n; ++i) out[i] = Limit(out[i]);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int len) {
    static_cast<SdlAudio*>(self)->Render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

} // namespace kv
