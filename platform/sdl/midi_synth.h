// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI sequencer of the desktop: a FluidSynth synthesizer and player whose
// clock is the samples it renders, with no audio driver of its own. Not
// thread-safe: SdlAudio calls it with the audio device locked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace kv {

// True when the bytes are a well-formed Standard MIDI File (header, every
// track chunk and every event inside its chunk), so that no player ever
// reads past them.
bool IsMidiFile(const uint8_t* data, size_t size);
// The tick of a well-formed Standard MIDI File (IsMidiFile) that is ms
// milliseconds from its beginning, by its tempo changes (120 beats a minute
// until the first).
uint32_t MidiTickAt(const uint8_t* data, size_t size, uint32_t ms);

class MidiSynth {
public:
    MidiSynth() = default;
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;
    ~MidiSynth();

    // Creates the synthesizer at this sample rate with a GM soundfont; false
    // (and silence ever after) when the soundfont cannot be loaded.
    bool Load(const std::string& soundfontPath, double sampleRate);
    bool Loaded() const { return synth_ != nullptr; }
    // Exchanges the synthesizers, so one can be loaded aside and put in place at once.
    void Swap(MidiSynth& other) noexcept;
    // Frees the synthesizer and its soundfont.
    void Unload();
    // Starts a Standard MIDI File from memory, fromMs milliseconds into it
    // (0 its beginning), in place of whatever played; false when there is no
    // synthesizer or no player. A place past its end is silence.
    bool Play(const std::vector<uint8_t>& smf, uint32_t fromMs = 0);
    // Silences the music at once.
    void Stop();
    // True from Play until the player has passed the end of the file.
    bool Playing() const;
    // True while the tune plays or any note still rings.
    bool Sounding() const;
    // Writes frames of interleaved stereo samples (silence without a synthesizer).
    void Render(float* stereo, int frames);

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
};

} // namespace kv
