// SPDX-License-Identifier: GPL-3.0-or-later
// A tiny retro effect synthesizer: layers of oscillators or noise, each with
// its own pitch sweep, vibrato, tremolo, envelope and low-pass filter, mixed
// into one mono buffer at 11025 samples per second.
#pragma once
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kRate = 11025;

enum class Wave { Square, Saw, Triangle, Sine, Noise, Crackle };

struct Layer {
    Wave wave = Wave::Square;
    double start = 0;          // seconds from the start of the effect
    double attack = 0.005;     // seconds to full level
    double hold = 0;           // seconds at full level
    double decay = 0.2;        // seconds from full level to silence
    double curve = 2;          // decay shape: 1 linear, higher falls faster at first
    double gain = 1;
    double f0 = 440, f1 = 440; // pitch at the start and at the end of the layer
    double sweepTime = 0;      // seconds the sweep takes (0: the whole layer)
    double duty = 0.5;         // square waves
    double vibHz = 0, vibSemis = 0;
    double tremHz = 0, tremDepth = 0;
    double lp0 = 0, lp1 = 0;   // low-pass cut-off in Hz at start and end (0: off)
    std::vector<double> arp = {}; // semitone offsets stepped through every arpStep seconds
    double arpStep = 0;
    uint32_t seed = 1;         // noise generators

    double Length() const { return attack + hold + decay; }
};

struct Effect {
    int id;
    double seconds;            // whole length, silence included
    std::vector<Layer> layers;
    double drive = 1.5;        // soft saturation before the 8-bit step
};

// Mixes the layers and returns unsigned 8-bit samples (128 is silence).
std::vector<uint8_t> Render(const Effect& e);
// A complete RIFF WAVE image: PCM, mono, 8 bits, 11025 Hz.
std::vector<uint8_t> WaveImage(const std::vector<uint8_t>& samples);

} // namespace sfx
