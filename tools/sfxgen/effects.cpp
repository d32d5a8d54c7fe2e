// SPDX-License-Identifier: GPL-3.0-or-later
// The ten built-in effects, each described as a handful of layers.
#include "effects.h"

#include "media/audio/sfx.h"

namespace sfx {
namespace {

// Describes the game's effects as plain data; no sound is computed until Render in synth.cpp mixes
// the layers. A builder sets the id, the whole length in seconds and then appends layers, with
// Blast shared by the explosions. The length must cover the start plus attack, hold and decay of
// the longest layer, because rendering stops at the end of the buffer. Render scales the loudest
// sample to a fixed level, so gains set the balance between layers and how hard the sum saturates,
// not the final loudness.
constexpr int Id(kv::Sfx s) { return kv::SfxNumber(s); }

// Render rounds seconds * kRate to the nearest integer, so a length given this way comes back as
// exactly n samples.
constexpr double Samples(int n) { return double(n) / kRate; }

// A burst of pitched noise with a thump under it: the shape of every blast.
void Blast(Effect& e, double at, double size, uint32_t seed) {
    // A larger size makes the burst longer and lower: 1.6 gives a decay of 0.56 s and a sweep from
    // 3250 to 162.5 Hz. The filter opens at 5000 Hz whatever the size. Designated initializers
    // must keep the field order of Layer, and fields left out take its defaults.
    e.layers.push_back({.wave = Wave::Noise, .start = at, .attack = 0.003, .hold = 0.02 * size,
                        .decay = 0.35 * size, .curve = 2.2, .gain = 1.0,
                        .f0 = 5200 / size, .f1 = 260 / size, .lp0 = 5000, .lp1 = 500 / size,
                        .seed = seed});
    // The thump starts lower for bigger blasts but ends at 45 Hz regardless, so it falls in pitch
    // only while size stays below about 5.7.
    e.layers.push_back({.wave = Wave::Square, .start = at, .attack = 0.002, .decay = 0.12 * size,
                        .curve = 2, .gain = 0.55, .f0 = 260 / size, .f1 = 45, .duty = 0.5,
                        .lp0 = 900, .lp1 = 200});
}

// The layers end within 0.17 s; the rest of the 5600 samples, about 0.51 s in all, is silence.
Effect SmallPop() {
    Effect e{Id(kv::Sfx::SmallPop), Samples(5600), {}};
    e.layers.push_back({.wave = Wave::Noise, .attack = 0.002, .decay = 0.16, .curve = 2.5,
                        .f0 = 7000, .f1 = 900, .lp0 = 6000, .lp1 = 1500, .seed = 11});
    e.layers.push_back({.wave = Wave::Square, .attack = 0.001, .decay = 0.07, .curve = 1.5,
                        .gain = 0.6, .f0 = 1400, .f1 = 180, .duty = 0.4});
    return e;
}

Effect MediumBlast() {
    Effect e{Id(kv::Sfx::MediumBlast), 0.95, {}};
    Blast(e, 0, 1.6, 21);
    return e;
}

Effect LargeBlast() {
    Effect e{Id(kv::Sfx::LargeBlast), 1.7, {}};
    Blast(e, 0, 2.6, 31);
    // The second blast starts while the first, about 0.97 s long, still sounds. Its own size and
    // seed keep it from being a plain echo.
    Blast(e, 0.12, 2.2, 32);
    // A low roll that carries the tail.
    e.layers.push_back({.wave = Wave::Noise, .start = 0.05, .attack = 0.05, .hold = 0.2,
                        .decay = 1.3, .curve = 1.6, .gain = 0.7, .f0 = 900, .f1 = 120,
                        .lp0 = 700, .lp1 = 150, .seed = 33});
    return e;
}

Effect HitCrackle() {
    Effect e{Id(kv::Sfx::HitCrackle), 0.62, {}};
    e.layers.push_back({.wave = Wave::Crackle, .attack = 0.001, .hold = 0.08, .decay = 0.45,
                        .curve = 1.6, .gain = 1.0, .f0 = 3200, .f1 = 700, .seed = 41});
    // Depth 0.8 makes the level swing between full and 0.2 of it, 30 times a second.
    e.layers.push_back({.wave = Wave::Square, .attack = 0.001, .hold = 0.04, .decay = 0.3,
                        .curve = 1.8, .gain = 0.5, .f0 = 320, .f1 = 70, .duty = 0.3,
                        .tremHz = 30, .tremDepth = 0.8});
    // For noise the pitch is how often a new random level is drawn, here 9000 times a second
    // falling to 2000.
    e.layers.push_back({.wave = Wave::Noise, .attack = 0.001, .decay = 0.12, .curve = 2,
                        .gain = 0.6, .f0 = 9000, .f1 = 2000, .seed = 42});
    return e;
}

Effect StageChime() {
    Effect e{Id(kv::Sfx::StageChime), 1.6, {}};
    // Less drive than the default 1.5 keeps tanh nearer its straight part, so the sines gain fewer
    // overtones.
    e.drive = 1.1;
    // A rising major arpeggio of small bells, the last one ringing on.
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i) {
        // The notes start 85 ms apart. The last begins at 0.255 s and rings until about 1.36 s,
        // inside the 1.6 s.
        double at = 0.085 * i, ring = i == 3 ? 1.1 : 0.55;
        e.layers.push_back({.wave = Wave::Sine, .start = at, .attack = 0.002, .decay = ring,
                            .curve = 2.2, .gain = 0.7, .f0 = notes[i], .f1 = notes[i],
                            .vibHz = 6, .vibSemis = 0.05});
        // The bell's inharmonic partial, an octave instead where it would fold over.
        double partial = notes[i] * 2.76 < kRate / 2 ? notes[i] * 2.76 : notes[i] * 2;
        // The limit is half the sample rate, 5512 Hz. The first three notes stay below it (1568 *
        // 2.76 is about 4328), but 2093 * 2.76 is about 5777, so the last one uses 4186. The
        // partial fades in 0.4 of the note's ring.
        e.layers.push_back({.wave = Wave::Sine, .start = at, .attack = 0.002, .decay = ring * 0.4,
                            .curve = 2.5, .gain = 0.25, .f0 = partial, .f1 = partial});
        // An octave under the note. With lp1 left at 0, the cut-off stays at lp0 throughout.
        e.layers.push_back({.wave = Wave::Square, .start = at, .attack = 0.002, .decay = ring * 0.5,
                            .curve = 3, .gain = 0.18, .f0 = notes[i] / 2, .f1 = notes[i] / 2,
                            .duty = 0.25, .lp0 = 2500});
    }
    return e;
}

Effect BossExplosion() {
    Effect e{Id(kv::Sfx::BossExplosion), Samples(44108), {}};   // the longest effect the game allows
    const double at[] = {0, 0.3, 0.55, 0.95, 1.3, 1.75, 2.2, 2.7};
    // Sizes shrink from 2.4 to 1.7 and seeds run from 51 to 58, leaving 59 for the rumble below.
    // The count must match the array of start times.
    for (int i = 0; i < 8; ++i) Blast(e, at[i], 2.4 - 0.1 * i, 51 + uint32_t(i));
    e.layers.push_back({.wave = Wave::Noise, .attack = 0.1, .hold = 1.2, .decay = 2.6,
                        .curve = 1.4, .gain = 0.8, .f0 = 700, .f1 = 90, .lp0 = 600, .lp1 = 120,
                        .seed = 59});
    // This layer lasts 3.85 s and the rumble above 3.9 s, so both fade out just inside the 4.0 s
    // length.
    e.layers.push_back({.wave = Wave::Sine, .attack = 0.05, .hold = 1.0, .decay = 2.8,
                        .curve = 1.5, .gain = 0.5, .f0 = 70, .f1 = 30, .tremHz = 7, .tremDepth = 0.5});
    return e;
}

Effect WarningBeep() {
    // Sounds every 400 ms during the warning: a short two-tone beep, the
    // rest silence, at the smallest length the game allows.
    Effect e{Id(kv::Sfx::WarningBeep), Samples(5176), {}};
    e.drive = 1.2;
    // The arpeggio plays 988 Hz for 0.13 s, then five semitones lower, about 740 Hz. The last step
    // holds until the layer ends at 0.294 s.
    e.layers.push_back({.wave = Wave::Square, .attack = 0.004, .hold = 0.25, .decay = 0.04,
                        .curve = 1, .gain = 0.8, .f0 = 988, .f1 = 988, .duty = 0.5,
                        .lp0 = 3500, .arp = {0, -5}, .arpStep = 0.13});
    // An octave below the square, with the same envelope and steps; change them together or the
    // two tones drift apart.
    e.layers.push_back({.wave = Wave::Saw, .attack = 0.004, .hold = 0.25, .decay = 0.04,
                        .curve = 1, .gain = 0.3, .f0 = 494, .f1 = 494, .lp0 = 2000,
                        .arp = {0, -5}, .arpStep = 0.13});
    return e;
}

Effect ChargeWhine() {
    Effect e{Id(kv::Sfx::ChargeWhine), 1.5, {}};
    e.drive = 1.3;
    // The sweep ends at 1.25 s, just after the decay begins at 1.2 s, so the whine is still
    // climbing through the whole hold. The filter opens along the same 1.25 s.
    e.layers.push_back({.wave = Wave::Saw, .attack = 0.9, .hold = 0.3, .decay = 0.2, .curve = 1,
                        .gain = 0.7, .f0 = 160, .f1 = 2200, .sweepTime = 1.25, .vibHz = 14,
                        .vibSemis = 0.4, .lp0 = 1500, .lp1 = 6000});
    // Slightly more than twice the saw's pitch (323 against 320), so the two beat instead of
    // fusing.
    e.layers.push_back({.wave = Wave::Square, .attack = 0.9, .hold = 0.3, .decay = 0.2, .curve = 1,
                        .gain = 0.35, .f0 = 323, .f1 = 4450, .sweepTime = 1.25, .duty = 0.25,
                        .vibHz = 14, .vibSemis = 0.4, .lp0 = 3000});
    // Without a sweepTime the rise takes the layer's whole 1.4 s.
    e.layers.push_back({.wave = Wave::Noise, .attack = 1.0, .hold = 0.2, .decay = 0.2, .curve = 1,
                        .gain = 0.2, .f0 = 3000, .f1 = 9000, .seed = 71});
    return e;
}

Effect HeavyBeam() {
    Effect e{Id(kv::Sfx::HeavyBeam), 1.35, {}};
    // The crack of the discharge, then the beam's low roar.
    e.layers.push_back({.wave = Wave::Square, .attack = 0.001, .decay = 0.14, .curve = 1.5,
                        .gain = 0.8, .f0 = 2400, .f1 = 150, .duty = 0.5});
    e.layers.push_back({.wave = Wave::Saw, .attack = 0.01, .hold = 0.5, .decay = 0.7, .curve = 1.8,
                        .gain = 0.8, .f0 = 130, .f1 = 80, .vibHz = 32, .vibSemis = 0.8,
                        .lp0 = 2500, .lp1 = 600});
    // Half the saw's pitch at both ends, so it stays an octave below all through the sweep, apart
    // from the saw's vibrato.
    e.layers.push_back({.wave = Wave::Square, .attack = 0.01, .hold = 0.5, .decay = 0.7,
                        .curve = 1.8, .gain = 0.5, .f0 = 65, .f1 = 40, .duty = 0.35, .lp0 = 800});
    e.layers.push_back({.wave = Wave::Noise, .attack = 0.005, .hold = 0.45, .decay = 0.8,
                        .curve = 2, .gain = 0.55, .f0 = 6000, .f1 = 1500, .lp0 = 4000, .lp1 = 900,
                        .seed = 81});
    return e;
}

Effect SlideHum() {
    Effect e{Id(kv::Sfx::SlideHum), 2.0, {}};
    e.drive = 1.3;
    // A motor's buzz, a grinding hiss and the ticks of a ratchet.
    e.layers.push_back({.wave = Wave::Square, .attack = 0.08, .hold = 1.6, .decay = 0.3, .curve = 1,
                        .gain = 0.6, .f0 = 58, .f1 = 72, .duty = 0.3, .vibHz = 3, .vibSemis = 0.3,
                        .lp0 = 700});
    e.layers.push_back({.wave = Wave::Saw, .attack = 0.08, .hold = 1.6, .decay = 0.3, .curve = 1,
                        .gain = 0.4, .f0 = 117, .f1 = 145, .tremHz = 9, .tremDepth = 0.6,
                        .lp0 = 1200});
    // The same 9 Hz tremolo and start as the saw, so hiss and buzz swell together; depth 0.9 lets
    // the hiss drop to a tenth.
    e.layers.push_back({.wave = Wave::Noise, .attack = 0.1, .hold = 1.5, .decay = 0.35, .curve = 1,
                        .gain = 0.35, .f0 = 2500, .f1 = 3200, .tremHz = 9, .tremDepth = 0.9,
                        .lp0 = 1800, .seed = 91});
    // Sixteen ticks of 21 ms, 115 ms apart, so they never overlap. The last starts at 1.775 s,
    // during the motor's fade. A seed for each tick, 92 to 107, makes them differ.
    for (int i = 0; i < 16; ++i)
        e.layers.push_back({.wave = Wave::Noise, .start = 0.05 + 0.115 * i, .attack = 0.001,
                            .decay = 0.02, .curve = 2, .gain = 0.5, .f0 = 8000, .f1 = 8000,
                            .seed = 92 + uint32_t(i)});
    return e;
}

} // namespace

// effects.h promises id order, while the ids themselves come from the builders, so a new effect
// must be placed here to match its number.
std::vector<Effect> AllEffects() {
    return {SmallPop(), MediumBlast(), LargeBlast(), HitCrackle(), StageChime(),
            BossExplosion(), WarningBeep(), ChargeWhine(), HeavyBeam(), SlideHum()};
}

} // namespace sfx
