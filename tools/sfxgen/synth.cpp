// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The same noise on every machine: a plain 32-bit xorshift.
struct Noise {
    uint32_t s;
    double Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / double(0x800000) - 1.0;
    }
};

double Envelope(const Layer& l, double t) {
    if (t < 0) return 0;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.hold) return 1;
    t -= l.hold;
    if (t >= l.decay) return 0;
    return std::pow(1.0 - t / l.decay, l.curve);
}

void RenderLayer(const Layer& l, std::vector<double>& mix) {
    Noise noise{l.seed ? l.seed : 1};
    double phase = 0, held = noise.Next(), lp = 0;
    const double len = l.Length();
    const double sweep = l.sweepTime > 0 ? l.sweepTime : len;
    const size_t first = size_t(l.start * kRate);
    const size_t n = size_t(len * kRate);
    for (size_t i = 0; i < n && first + i < mix.size(); ++i) {
        double t = double(i) / kRate;
        // Exponential sweeps sound even to the ear, as the old tools did them.
        double k = std::min(t / sweep, 1.0);
        double f = l.f0 * std::pow(l.f1 / l.f0, k);
        if (!l.arp.empty() && l.arpStep > 0) {
            size_t step = std::min(size_t(t / l.arpStep), l.arp.size() - 1);
            f *= std::pow(2.0, l.arp[step] / 12.0);
        }
        if (l.vibHz > 0) f *= std::pow(2.0, l.vibSemis * std::sin(2 * kPi * l.vibHz * t) / 12.0);
        double prev = phase;
        phase += f / kRate;
        phase -= std::floor(phase);
        bool wrapped = phase < prev;
        double v = 0;
        switch (l.wave) {
        case Wave::Square: v = phase < l.duty ? 1 : -1; break;
        case Wave::Saw: v = 2 * phase - 1; break;
        case Wave::Triangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
        case Wave::Sine: v = std::sin(2 * kPi * phase); break;
        case Wave::Noise:
            // A new random level once per period: the pitch of the noise follows f.
            if (wrapped) held = noise.Next();
            v = held;
            break;
        case Wave::Crackle:
            // Sparse clicks of random size: most periods stay silent.
            if (wrapped) {
                double r = noise.Next();
                held = std::abs(r) > 0.55 ? r : held * 0.3;
            }
            v = held;
            break;
        }
        if (l.lp0 > 0) {
            double cut = l.lp0 * std::pow((l.lp1 > 0 ? l.lp1 : l.lp0) / l.lp0, k);
            double a = 1 - std::exp(-2 * kPi * cut / kRate);
            lp += a * (v - lp);
            v = lp;
        }
        double amp = Envelope(l, t) * l.gain;
        if (l.tremHz > 0) amp *= 1 - l.tremDepth * (0.5 + 0.5 * std::sin(2 * kPi * l.tremHz * t));
        mix[first + i] += v * amp;
    }
}

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

std::vector<uint8_t> Render(const Effect& e) {
    std::vector<double> mix(size_t(std::lround(e.seconds * kRate)), 0.0);
    for (const Layer& l : e.layers) RenderLayer(l, mix);
    // Saturate gently, then scale so the loudest sample just fits 8 bits.
    double peak = 0;
    for (double& v : mix) {
        v = std::tanh(v * e.drive);
        peak = std::max(peak, std::abs(v));
    }
    double scale = peak > 0 ? 0.95 / peak : 0;
    std::vector<uint8_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Short fades at both ends so no effect starts or stops with a click.
        double edge = std::min({1.0, double(i) / 32, double(mix.size() - 1 - i) / 64});
        long s = std::lround(128 + 127 * mix[i] * scale * edge);
        out[i] = uint8_t(std::clamp(s, 0L, 255L));
    }
    return out;
}

std::vector<uint8_t> WaveImage(const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> out;
    const uint32_t dataSize = uint32_t(samples.size());
    const uint32_t pad = dataSize & 1;   // RIFF chunks are padded to even length
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLE(out, 36 + dataSize + pad, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);          // PCM
    PutLE(out, 1, 2);          // mono
    PutLE(out, kRate, 4);
    PutLE(out, kRate, 4);      // bytes per second
    PutLE(out, 1, 2);          // block align
    PutLE(out, 8, 2);          // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLE(out, dataSize, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad) out.push_back(128);
    return out;
}

} // namespace sfx
