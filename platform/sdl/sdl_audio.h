// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's sound: one SDL audio device whose callback mixes the one
// effect voice over the music of the MIDI sequencer (FluidSynth). Every
// failure ends in silence; nothing here ever stops the frame loop.
#pragma once
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/midi_synth.h"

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
    bool Open(const std::string& soundfontPath = KORVANE_DEFAULT_SOUNDFONT);
    // The same mixer with no device: the caller pulls the sound with Render.
    // False when the soundfont cannot be loaded (the effects still mix).
    bool OpenOffline(const std::string& soundfontPath, int sampleRate);
    void Close();
    bool IsOpen() const { return ready_; }

    // Plays a whole RIFF WAVE image once, cutting off the effect still
    // sounding. The image must stay in memory for the program's life: it is
    // decoded once and kept by its address.
    void PlayWave(const uint8_t* wave, size_t size);

    // Starts a Standard MIDI File fromMs milliseconds into it (0 its
    // beginning), in place of the tune playing; PortBusy when there is no
    // device. Returns at once.
    MusicResult StartMusic(const std::string& path, uint32_t fromMs = 0);
    // Silences the tune playing, if one is. Returns at once.
    void StopMusic();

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
    static void Callback(void* self, uint8_t* stream, int len);

    uint32_t device_ = 0;
    bool ready_ = false;              // a device or an offline output is open
    int rate_ = 0;
    bool subsystem_ = false;
    MidiSynth midi_;
    std::string soundfont_;           // loaded at the first tune
    bool soundfontTried_ = false;
    // Frames the synthesizer still renders after its last note: the reverb's tail.
    long tailFrames_ = 0;
    std::string playing_;             // the path of the music started last, "" when none
    std::map<const uint8_t*, std::unique_ptr<Decoded>> waves_;
    // The voice, read by the callback; changed only with the device locked.
    const float* voice_ = nullptr;
    size_t voiceLen_ = 0, voicePos_ = 0;
    std::atomic<float> musicGain_{1.0f}, effectGain_{1.0f};
};

} // namespace kv
