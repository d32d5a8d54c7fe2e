// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's sound: one SDL audio device whose callback mixes the one
// effect voice over the music: a tune rendered once into the tune cache and
// played from it, or, until it is rendered, the MIDI sequencer (FluidSynth)
// live. Every failure ends in silence; nothing here ever stops the frame loop.
#pragma once
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/seam/platform.h"
#include "platform/sdl/midi_synth.h"
#include "platform/sdl/tune_cache.h"
#include "platform/sdl/tune_prerender.h"
#include "platform/sdl/tune_render.h"
#include "platform/sdl/tune_stream.h"

namespace kv {

class SdlAudio {
public:
    // The mix's sample rate (see sdl_audio.cpp for why 32 kHz).
    static constexpr int kMixRate = 32000;

    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    // Finds the audio device, which starts with the first sound; the General
    // MIDI soundfont is loaded when the first tune plays. False when there is
    // no audio device: everything then stays silent. A soundfont that cannot
    // be loaded only silences the music.
    // The device takes deviceFrames frames a callback (kDeviceFrames unless
    // a measurement asks for another).
    bool Open(const std::string& soundfontPath = KORVANE_DEFAULT_SOUNDFONT, int deviceFrames = kDeviceFrames);
    // The same mixer with no device: the caller pulls the sound with Render.
    // False when the soundfont cannot be loaded (the effects still mix).
    bool OpenOffline(const std::string& soundfontPath, int sampleRate);
    void Close();
    bool IsOpen() const { return ready_; }

    // Plays a whole RIFF WAVE image once, cutting off the effect still
    // sounding. The image must stay in memory for the program's life: it is
    // decoded once and kept by its address.
    void PlayWave(const uint8_t* wave, size_t size);

    // Keeps rendered tunes in that folder (TuneCache::DefaultFolder() on
    // the desktop) from now on: a tune found there plays from its samples,
    // one not found plays live and is rendered for the next time.
    void UseTuneCache(const std::string& folder, uint64_t limitBytes = TuneCache::kDefaultLimitBytes);
    // Renders these MIDI files into the cache in the background (the
    // program's tunes and an author's own, at start-up). Returns at once.
    void PrepareTunes(const std::vector<std::string>& paths);
    // Blocks until every tune asked for is rendered or left out.
    void WaitForTunes();

    // Starts a Standard MIDI File fromMs milliseconds into it (0 its
    // beginning), in place of the tune playing, from the cache when it is
    // there and live otherwise; PortBusy when there is no device. Returns at once.
    MusicResult StartMusic(const std::string& path, uint32_t fromMs = 0);
    // Silences the tune playing, if one is, within a few milliseconds.
    // Returns at once.
    void StopMusic();
    // True while the synthesizer and its soundfont are in memory: only once
    // a tune has had to play live.
    bool SynthLoaded() const { return midi_.Loaded(); }
    // True while the tune playing comes from the cache.
    bool PlayingCached() const;

    // Mixes the next frames of interleaved stereo at the output's rate: the
    // device's callback, or the caller's after OpenOffline.
    void Render(float* out, int frames);
    int SampleRate() const { return rate_; }
    // The player's volumes, as gains on the music and on the effects (1 full,
    // 0 silent); taken up by the next mixed block.
    void SetGains(float music, float effects) {
        musicGain_ = music;
        effectGain_ = effects;
    }

private:
    struct Decoded {
        size_t size = 0;              // of the WAVE image it came from
        std::vector<float> samples;   // interleaved stereo at the device's rate; empty if unreadable
    };
    const Decoded* Decode(const uint8_t* wave, size_t size);
    // Opens the device with the mix's format; false when there is none.
    bool OpenDevice();
    // Opens and starts the device if it is not running yet.
    void StartDevice();
    // Loads the soundfont the first time a tune needs it.
    void LoadSynthOnce();
    // Starts fading out the tune playing (device locked).
    void FadeOutMusic();
    // Adds the music of the next frames into out, which is silence before
    // (device locked); false when there was none.
    bool MixMusic(float* out, int frames);
    static void Callback(void* self, uint8_t* stream, int len);

    uint32_t device_ = 0;
    int deviceFrames_ = kDeviceFrames;
    bool ready_ = false;              // a device or an offline output is open
    bool offline_ = false;            // opened by OpenOffline: the caller pulls the sound
    int rate_ = 0;
    bool subsystem_ = false;
    MidiSynth midi_;
    std::string soundfont_;           // loaded at the first tune that plays live
    bool soundfontTried_ = false;
    SynthTail tail_;
    // The live tune's last milliseconds after a stop, rendered at the stop
    // and faded; the synthesizer itself is silent from then on until the
    // next live tune resets it (its reverb would ring on at full).
    std::vector<float> liveFade_;
    size_t liveFadeFrames_ = 0, liveFadePos_ = 0;
    bool liveMuted_ = false;
    std::unique_ptr<TuneCache> cache_;
    std::unique_ptr<TunePrerender> prerender_;
    std::unique_ptr<TuneReader> reader_;   // from the first cached tune on
    // The cached tune playing and the one fading out after a stop; changed
    // only with the device locked (the callback lets them go at their end).
    std::shared_ptr<TuneStream> tune_, fading_;
    int fadeLeft_ = 0;
    std::map<const uint8_t*, std::unique_ptr<Decoded>> waves_;
    // The voice, read by the callback; changed only with the device locked.
    const float* voice_ = nullptr;
    size_t voiceLen_ = 0, voicePos_ = 0;
    std::atomic<float> musicGain_{1.0f}, effectGain_{1.0f};
};

} // namespace kv
