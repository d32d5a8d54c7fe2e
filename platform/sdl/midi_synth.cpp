// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/midi_synth.h"

#include "base/seam/host.h"

#include <fluidsynth.h>

#ifdef KORVANE_HAVE_OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <cstring>
#include <utility>

namespace kv {
namespace {

// Loud enough that the music sits with the 8-bit effects (0.2 is a whisper).
constexpr double kSynthGain = 0.7;
// Linear interpolation: offline renders of every tune differ from the
// fourth-order default by 26 to 33 dB below the music (a dB or two less
// treble above 6 kHz), at four fifths of its cost. No interpolation at all
// adds aliasing that is plainly heard on the slow tunes.
constexpr int kInterpolation = FLUID_INTERP_LINEAR;

uint32_t BE(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// A variable-length number of at most four bytes, inside [p, end).
bool VarLen(const uint8_t*& p, const uint8_t* end, uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        uint8_t b = *p++;
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    return false;
}

bool TrackOk(const uint8_t* p, const uint8_t* end) {
    uint8_t running = 0;
    bool ended = false;
    while (p < end && !ended) {
        uint32_t delta, len;
        if (!VarLen(p, end, delta) || p >= end) return false;
        uint8_t st = *p;
        if (st == 0xFF) {
            if (end - p < 2) return false;
            uint8_t type = p[1];
            p += 2;
            if (!VarLen(p, end, len) || len > size_t(end - p)) return false;
            p += len;
            ended = type == 0x2F;
            running = 0;
        } else if (st == 0xF0 || st == 0xF7) {
            ++p;
            if (!VarLen(p, end, len) || len > size_t(end - p)) return false;
            p += len;
            running = 0;
        } else {
            if (st & 0x80) {
                if (st >= 0xF0) return false;   // system messages have no place in a file
                running = st;
                ++p;
            } else if (!running) {
                return false;
            }
            int data = (running & 0xF0) == 0xC0 || (running & 0xF0) == 0xD0 ? 1 : 2;
            if (end - p < data) return false;
            for (int i = 0; i < data; ++i)
                if (p[i] & 0x80) return false;
            p += data;
        }
    }
    return true;
}

void Quiet(int, const char*, void*) {}

constexpr size_t kMaxMidiBytes = 4 << 20;
// The synthesizer's own block, and how many of them a reverb takes to die.
constexpr int kSilenceBlock = 64;
constexpr int kMostSilenceBlocks = 8 * 44100 / kSilenceBlock;
// FluidSynth's log functions and its first-time set-up are global: the
// music of the frame loop and the renderer's must not load at once.
std::mutex loading;

} // namespace

bool IsMidiFile(const uint8_t* d, size_t size) {
    // departs: midi-checked-first
    if (!d || size < 14 || std::memcmp(d, "MThd", 4) != 0) return false;
    uint32_t hlen = BE(d + 4, 4);
    if (hlen < 6 || hlen > size - 8) return false;
    uint32_t format = BE(d + 8, 2), tracks = BE(d + 10, 2), division = BE(d + 12, 2);
    if (format > 2 || tracks == 0 || division == 0) return false;
    size_t p = 8 + hlen;
    uint32_t found = 0;
    while (found < tracks) {
        if (size - p < 8) return false;
        uint32_t len = BE(d + p + 4, 4);
        if (len > size - p - 8) return false;
        if (std::memcmp(d + p, "MTrk", 4) == 0) {
            if (!TrackOk(d + p + 8, d + p + 8 + len)) return false;
            ++found;
        }
        p += 8 + len;   // chunks of other types are skipped, as players do
    }
    return true;
}

uint32_t MidiTickAt(const uint8_t* d, size_t size, uint32_t ms) {
    if (!IsMidiFile(d, size) || ms == 0) return 0;
    uint32_t division = BE(d + 12, 2);
    if (division & 0x8000) {
        // Time code: frames a second times ticks a frame.
        uint32_t fps = 256 - (division >> 8), perFrame = division & 0xFF;
        return static_cast<uint32_t>(uint64_t(ms) * fps * perFrame / 1000);
    }
    // Every tempo change of every track, by its absolute tick.
    std::vector<std::pair<uint32_t, uint32_t>> tempos;   // tick, microseconds a beat
    for (size_t p = 8 + BE(d + 4, 4); size - p >= 8; p += 8 + BE(d + p + 4, 4)) {
        if (std::memcmp(d + p, "MTrk", 4) != 0) continue;
        const uint8_t *q = d + p + 8, *end = q + BE(d + p + 4, 4);
        uint32_t tick = 0, delta = 0, len = 0;
        uint8_t running = 0;
        while (q < end && VarLen(q, end, delta)) {
            tick += delta;
            uint8_t st = *q;
            if (st == 0xFF) {
                uint8_t type = q[1];
                q += 2;
                VarLen(q, end, len);
                if (type == 0x51 && len == 3) tempos.emplace_back(tick, BE(q, 3));
                if (type == 0x2F) break;
                q += len;
                running = 0;
            } else if (st == 0xF0 || st == 0xF7) {
                ++q;
                VarLen(q, end, len);
                q += len;
                running = 0;
            } else {
                if (st & 0x80) running = *q++;
                q += (running & 0xF0) == 0xC0 || (running & 0xF0) == 0xD0 ? 1 : 2;
            }
        }
    }
    std::stable_sort(tempos.begin(), tempos.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Walk the tempo map until the time is used up.
    double left = ms * 1000.0;   // microseconds
    uint32_t tick = 0, tempo = 500000;
    for (const auto& [at, next] : tempos) {
        double span = double(at - tick) * tempo / division;
        if (span >= left) break;
        left -= span;
        tick = at;
        tempo = next;
    }
    double ticks = tick + left * division / tempo;
    return ticks >= 2147483647.0 ? 2147483647u : static_cast<uint32_t>(ticks);
}

bool ReadMidiFile(const std::string& path, std::vector<uint8_t>& out) {
    // Through the host: a pipe or a device by a tune's name is refused, not waited on.
    std::string bytes;
    if (!TheHost().ReadFile(path, bytes, kMaxMidiBytes + 1) || bytes.size() > kMaxMidiBytes) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string SynthSettingsId(double sampleRate) {
    return std::string("fluidsynth ") + fluid_version_str() + " rate " + std::to_string(sampleRate) +
           " gain " + std::to_string(kSynthGain) + " interp " + std::to_string(kInterpolation) +
           " chorus 0 reverb 1 timing sample";
}

MidiSynth::~MidiSynth() { Unload(); }

void MidiSynth::Unload() {
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
    player_ = nullptr;
    synth_ = nullptr;
    settings_ = nullptr;
}

bool MidiSynth::Load(const std::string& soundfontPath, double sampleRate) {
    Unload();
    std::lock_guard<std::mutex> hold(loading);
    // The game keeps no log: FluidSynth's messages would only clutter stderr.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, Quiet, nullptr);
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    // The player follows the rendered samples, so it never runs ahead of them.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
    // The tunes set their own reverb sends, so the reverb stays on.
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    // Play resets the synthesizer itself, so the interpolation can follow the reset.
    fluid_settings_setint(settings_, "player.reset-synth", 0);
#ifdef KORVANE_HAVE_OPENMP
    // The soundfont loader runs an OpenMP team on this thread; a team of one
    // keeps a pool of idle threads (one per core) from living on.
    omp_set_num_threads(1);
#endif
    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_sfload(synth_, soundfontPath.c_str(), 1) == FLUID_FAILED) {
        Unload();
        return false;
    }
    return true;
}

bool MidiSynth::Play(const std::vector<uint8_t>& smf, uint32_t fromMs) {
    Stop();
    if (!synth_) return false;
    // Every tune starts from the General MIDI defaults.
    fluid_synth_system_reset(synth_);
    ClearReverb();
    fluid_synth_set_interp_method(synth_, -1, kInterpolation);
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    // The place is taken before the tune plays: a player that is playing
    // knows its length (and so lets itself be moved) only once it has
    // rendered its first samples.
    const int tick = static_cast<int>(MidiTickAt(smf.data(), smf.size(), fromMs));
    if (fluid_player_add_mem(player_, smf.data(), smf.size()) != FLUID_OK ||
        (tick > 0 && fluid_player_seek(player_, tick) != FLUID_OK) || fluid_player_play(player_) != FLUID_OK) {
        delete_fluid_player(player_);
        player_ = nullptr;
        return false;
    }
    return true;
}

void MidiSynth::ClearReverb() {
    // A system reset leaves the reverb ringing, and the synthesizer keeps a
    // part of a block computed ahead: both are played out unheard, until
    // a whole block is silent (with no notes, a few seconds at most).
    float scrap[2 * kSilenceBlock];
    for (int block = 0; block < kMostSilenceBlocks; ++block) {
        fluid_synth_write_float(synth_, kSilenceBlock, scrap, 0, 2, scrap, 1, 2);
        if (std::all_of(std::begin(scrap), std::end(scrap), [](float v) { return std::fabs(v) < 1e-7f; })) return;
    }
}

void MidiSynth::Stop() {
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

void MidiSynth::Halt() {
    if (player_) fluid_player_stop(player_);
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

bool MidiSynth::Playing() const {
    return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

bool MidiSynth::Sounding() const {
    return Playing() || (synth_ && fluid_synth_get_active_voice_count(synth_) > 0);
}

void MidiSynth::Swap(MidiSynth& other) noexcept {
    std::swap(settings_, other.settings_);
    std::swap(synth_, other.synth_);
    std::swap(player_, other.player_);
}

void MidiSynth::Render(float* stereo, int frames) {
    if (!synth_) {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
        return;
    }
    fluid_synth_write_float(synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

} // namespace kv
