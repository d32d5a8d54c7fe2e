// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_audio.h"

#include "base/seam/host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "base/seam/platform.h"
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

// The mix runs at 32 kHz (kMixRate): renders of every tune at 32 and at
// 44.1 kHz match within half a dB (most within a tenth) in every band up to
// 10 kHz, and 10 to 14 kHz comes out a dB louder (aliasing); what goes is the
// air above 14.5 kHz, 37 dB below the music, and the synthesizer, most of the
// game's CPU, does seven tenths of the work (bench_music). The effects are
// 11 kHz. The device's buffer is kDeviceFrames (tune_render.h).
// A stopped tune fades out over 10 ms instead of stopping on a click.
constexpr int kFadesPerSecond = 100;

class Locked {
public:
    explicit Locked(uint32_t dev) : dev_(dev) { if (dev_) SDL_LockAudioDevice(dev_); }
    ~Locked() { if (dev_) SDL_UnlockAudioDevice(dev_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
private:
    uint32_t dev_;
};

} // namespace

SdlAudio::SdlAudio() = default;
SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(const std::string& soundfontPath, int deviceFrames) {
    Close();
    deviceFrames_ = deviceFrames;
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
    want.samples = uint16_t(deviceFrames_);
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
    offline_ = true;
    soundfont_ = soundfontPath;
    soundfontTried_ = true;
    return midi_.Load(soundfontPath, rate_);
}

void SdlAudio::Close() {
    prerender_.reset();   // before the cache it writes into
    if (device_) SDL_CloseAudioDevice(device_);   // the callback has stopped when this returns
    reader_.reset();
    device_ = 0;
    ready_ = false;
    offline_ = false;
    midi_.Unload();
    soundfont_.clear();
    soundfontTried_ = false;
    tail_.Clear();
    liveFadeFrames_ = liveFadePos_ = 0;
    liveMuted_ = false;
    tune_.reset();
    fading_.reset();
    fadeLeft_ = 0;
    cache_.reset();
    voice_ = nullptr;
    voiceLen_ = voicePos_ = 0;
    waves_.clear();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudio::UseTuneCache(const std::string& folder, uint64_t limitBytes) {
    prerender_.reset();
    cache_ = std::make_unique<TuneCache>(folder, limitBytes);
}

void SdlAudio::PrepareTunes(const std::vector<std::string>& paths) {
    if (!ready_ || !cache_ || paths.empty()) return;
    if (!prerender_) prerender_ = std::make_unique<TunePrerender>(*cache_, soundfont_, rate_);
    prerender_->Add(paths);
}

void SdlAudio::WaitForTunes() {
    if (prerender_) prerender_->Wait();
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
    if (!ReadMidiFile(path, smf)) return MusicResult::FileNotFound;
    if (!IsMidiFile(smf.data(), smf.size())) return MusicResult::InvalidFile;
    std::shared_ptr<TuneStream> cached;
    if (cache_) cached = cache_->Open(TuneCache::KeyOf(smf, soundfont_, rate_), rate_);
    StartDevice();
    if (cached) {
        cached->StartAt(size_t(uint64_t(fromMs) * uint64_t(rate_) / 1000));
        // Offline, Render reads ahead itself: it runs faster than any thread would follow.
        if (!offline_ && !reader_) reader_ = std::make_unique<TuneReader>();
        if (reader_) reader_->Follow(cached);
        Locked lock(device_);
        FadeOutMusic();
        tune_ = std::move(cached);
        return MusicResult::Playing;
    }
    // Not rendered yet: it plays live now and from the cache next time.
    if (cache_) PrepareTunes({path});
    LoadSynthOnce();
    Locked lock(device_);
    FadeOutMusic();
    if (!midi_.Loaded()) return MusicResult::CannotLoadSynth;
    liveMuted_ = false;
    if (!midi_.Play(smf, fromMs)) return MusicResult::InvalidFile;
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

bool SdlAudio::PlayingCached() const {
    Locked lock(device_);
    return tune_ != nullptr;
}

void SdlAudio::StopMusic() {
    Locked lock(device_);
    FadeOutMusic();
}

void SdlAudio::FadeOutMusic() {
    if (tune_) {
        fading_ = std::move(tune_);
        fadeLeft_ = rate_ / kFadesPerSecond;
    }
    if (!liveMuted_ && midi_.Sounding()) {
        // What the synthesizer would play next, taken now and faded, so
        // that a new tune may start on it at once.
        const size_t frames = size_t(rate_ / kFadesPerSecond);
        liveFade_.resize(2 * frames);   // once: the same size every time
        midi_.Render(liveFade_.data(), int(frames));
        for (size_t i = 0; i < frames; ++i) {
            const float g = float(frames - i) / float(frames);
            liveFade_[2 * i] *= g;
            liveFade_[2 * i + 1] *= g;
        }
        liveFadeFrames_ = frames;
        liveFadePos_ = 0;
        midi_.Halt();
        liveMuted_ = true;
        tail_.Clear();
    }
}

bool SdlAudio::MixMusic(float* out, int frames) {
    bool any = false;
    // Live: the synthesizer writes the block itself.
    if (!liveMuted_ && tail_.Next(midi_.Sounding(), frames, rate_)) {
        any = true;
        midi_.Render(out, frames);
    }
    if (liveFadePos_ < liveFadeFrames_) {
        any = true;
        const size_t take = std::min(size_t(frames), liveFadeFrames_ - liveFadePos_);
        for (size_t i = 0; i < 2 * take; ++i) out[i] += liveFade_[2 * liveFadePos_ + i];
        liveFadePos_ += take;
    }
    // Cached: added on top. A tune that has ended or faded out is let go
    // here, on the device's thread (its few seconds of samples are freed).
    if (offline_) {
        if (tune_) tune_->ReadAhead();
        if (fading_) fading_->ReadAhead();
    }
    if (tune_) {
        any = true;
        tune_->MixNext(out, frames, 1.0f, 1.0f);
        if (tune_->Ended()) tune_.reset();
    }
    if (fading_) {
        any = true;
        const float fadeFrames = float(rate_ / kFadesPerSecond);
        const int f = std::min(frames, fadeLeft_);
        fading_->MixNext(out, f, float(fadeLeft_) / fadeFrames, float(fadeLeft_ - f) / fadeFrames);
        fadeLeft_ -= f;
        if (fadeLeft_ == 0) fading_.reset();
    }
    return any;
}

void SdlAudio::Render(float* out, int frames) {
    const size_t n = size_t(frames) * 2;
    std::fill(out, out + n, 0.0f);
    const bool music = MixMusic(out, frames);
    // While no tune plays, no note rings and no effect sounds, the output is
    // silence and the limiter has no work.
    if (!music && !voice_) return;
    if (float gain = musicGain_; music && gain != 1.0f)
        for (size_t i = 0; i < n; ++i) out[i] *= gain;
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
