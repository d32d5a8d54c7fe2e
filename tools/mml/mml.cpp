// SPDX-License-Identifier: GPL-3.0-or-later
#include "mml.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace mml {
namespace {

// Ticks in a whole note, which is also one bar, as every tune is in 4/4.
constexpr int kWhole = 4 * kPpq;
constexpr int kChannels = 16;
// Counted from 0, so the drum track is letter J.
constexpr int kDrumChannel = 9;
constexpr int kMaxDepth = 32;

// Source text with the line and column of every character, for messages.
struct Src {
    std::string text;
    std::vector<std::pair<int, int>> pos;
    void Add(const std::string& s, int line, int col) {
        // The joining space keeps the end of one line apart from the start of the next: c on one
        // line and 4 on the next read as c 4, not c4.
        if (!text.empty()) {
            text += ' ';
            pos.push_back({line, col});
        }
        for (size_t i = 0; i < s.size(); ++i) {
            text += s[i];
            pos.push_back({line, col + int(i)});
        }
    }
};

struct Failure {
    std::string message;
};

struct Event {
    int64_t tick;
    int prio;        // note-offs first, then controls, then note-ons
    // Order of creation within the track. std::sort is not stable, so this settles ties.
    int64_t seq;
    std::vector<uint8_t> bytes;
};

struct Song {
    std::string title;
    std::map<std::string, Src> sections;
    Src tracks[kChannels];
    // Set as soon as a track letter appears, so a track with no notes still gets its chunk.
    bool used[kChannels] = {};
    std::vector<std::pair<int64_t, double>> tempos;   // tick, beats per minute
};

// Gives the MIDI key for a drum letter, or -1 so that the caller tries another reading of the
// character.
int DrumKey(char c) {
    switch (c) {
    case 'k': return 36; case 's': return 38; case 'x': return 39; case 'i': return 37;
    case 'h': return 42; case 'p': return 44; case 'o': return 46;
    case 'c': return 49; case 'z': return 57; case 'y': return 51;
    case 't': return 50; case 'm': return 47; case 'u': return 45; case 'f': return 41;
    default: return -1;
    }
}

// Turns one track's text into events. Octave, length, velocity and the other settings persist
// across loops and section calls, so a change made inside a section still holds after it returns.
class Player {
public:
    Player(Song& song, int channel, std::vector<Event>& out)
        : song_(song), ch_(channel), drums_(channel == kDrumChannel), out_(out) {}

    // Interprets the characters from b up to e. Loop and Call come back here with a smaller range
    // or another section, on the same tick_ and settings; depth counts both kinds of nesting and
    // stops a section that calls itself.
    void Run(const Src& s, size_t b, size_t e, int depth) {
        if (depth > kMaxDepth) Fail(s, b, "sections nested too deep (a section calls itself?)");
        size_t i = b;
        while (i < e) {
            char c = s.text[i];
            if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
            size_t at = i++;
            if (c == '/') {
                // The slash checks and plays nothing: three quarter notes since the last bar leave
                // 3 * kPpq here and stop the compile.
                if (tick_ % kWhole) Fail(s, at, "bar line " + std::to_string(tick_ % kWhole) + " ticks into a bar");
                continue;
            }
            if (c == 'r') { tick_ += Length(s, i, e); continue; }
            // Tested before the switch, so on the drum track o is a drum and the octave command
            // cannot be reached.
            if (drums_ && DrumKey(c) >= 0) { Note(s, at, i, e, {DrumKey(c)}); continue; }
            if (!drums_ && c >= 'a' && c <= 'g') {
                // Accidentals moves i past the signs while the arguments are built, so Note starts
                // reading at the length.
                Note(s, at, i, e, {Pitch(s, at, c, Accidentals(s, i, e), octave_)});
                continue;
            }
            switch (c) {
            case '(': Chord(s, at, i, e); break;
            case 'o': octave_ = Number(s, i, e, 0, 9); break;
            case '<': --octave_; break;
            case '>': ++octave_; break;
            case 'l': len_ = Length(s, i, e); break;
            case 'v': vel_ = Number(s, i, e, 1, 127); break;
            case 'q': gate_ = Number(s, i, e, 1, 8); break;
            case 'K': transpose_ = Number(s, i, e, -48, 48); break;
            case 'X': shift_ = Number(s, i, e, -24, 24); break;
            // The tempo goes to the shared song, so a T in one track sets the speed of all of them
            // from that tick.
            case 'T': song_.tempos.push_back({tick_, double(Number(s, i, e, 20, 400))}); break;
            case '@': Emit(1, {uint8_t(0xC0 | ch_), uint8_t(Number(s, i, e, 0, 127))}); break;
            case 'V': Control(7, Number(s, i, e, 0, 127)); break;
            case 'P': Control(10, Number(s, i, e, 0, 127)); break;
            case 'Y': {
                int cc = Number(s, i, e, 0, 127);
                if (i >= e || s.text[i] != ',') Fail(s, i, "Y needs a controller and a value: Y91,40");
                ++i;
                Control(cc, Number(s, i, e, 0, 127));
                break;
            }
            case '[': Loop(s, at, i, e, depth); break;
            case '$': Call(s, at, i, e, depth); break;
            case ']': Fail(s, at, "] without ["); break;
            case '|': Fail(s, at, "| outside a repeat"); break;
            default: Fail(s, at, std::string("unexpected '") + c + "'");
            }
        }
    }

    int64_t Tick() const { return tick_; }

private:
    [[noreturn]] static void Fail(const Src& s, size_t i, const std::string& m) {
        auto p = i < s.pos.size() ? s.pos[i] : (s.pos.empty() ? std::pair{0, 0} : s.pos.back());
        throw Failure{std::to_string(p.first) + ":" + std::to_string(p.second) + ": " + m};
    }

    static int Number(const Src& s, size_t& i, size_t e, int lo, int hi) {
        size_t start = i;
        bool neg = i < e && s.text[i] == '-';
        if (neg) ++i;
        if (i >= e || !std::isdigit(static_cast<unsigned char>(s.text[i]))) Fail(s, start, "number expected");
        // The loop below stops once v reaches 100000, so v holds at most 999999 and a long row of
        // digits cannot overflow it.
        long v = 0;
        while (i < e && std::isdigit(static_cast<unsigned char>(s.text[i])) && v < 100000) v = v * 10 + (s.text[i++] - '0');
        if (neg) v = -v;
        if (v < lo || v > hi)
            Fail(s, start, "number out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        return int(v);
    }

    static bool Digit(const Src& s, size_t i, size_t e) {
        return i < e && std::isdigit(static_cast<unsigned char>(s.text[i]));
    }

    // A length in ticks: a note value, %ticks or nothing (the default), then dots.
    int Length(const Src& s, size_t& i, size_t e) const {
        int t = len_;
        if (i < e && s.text[i] == '%') {
            ++i;
            t = Number(s, i, e, 1, 64 * kWhole);
        } else if (Digit(s, i, e)) {
            size_t at = i;
            int n = Number(s, i, e, 1, 192);
            if (kWhole % n) Fail(s, at, "note value 1/" + std::to_string(n) + " is not a whole number of ticks");
            t = kWhole / n;
        }
        // Each dot adds half of what the one before added, in whole ticks: 96 becomes 144 with one
        // dot and 168 with two. An odd length loses the remainder: %5 with a dot is 5 + 2 = 7.
        for (int add = t / 2; i < e && s.text[i] == '.'; add /= 2) {
            ++i;
            t += add;
        }
        return t;
    }

    static int Accidentals(const Src& s, size_t& i, size_t e) {
        int a = 0;
        for (; i < e; ++i) {
            char c = s.text[i];
            if (c == '+' || c == '#') ++a;
            else if (c == '-') --a;
            else break;
        }
        return a;
    }

    int Pitch(const Src& s, size_t at, char letter, int acc, int octave) const {
        static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};   // a b c d e f g
        // Without shifts, c in octave 4 is 12 * 5 + 0 = 60 and a is 69. Letters a and b lie above
        // g in the same octave, because octaves start at c.
        int p = 12 * (octave + 1) + kSemis[letter - 'a'] + acc + transpose_ + shift_;
        if (p < 0 || p > 127) Fail(s, at, "note outside the MIDI range");
        return p;
    }

    // What follows a note or a chord: accent, length, ties, slur.
    void Note(const Src& s, size_t, size_t& i, size_t e, const std::vector<int>& keys) {
        // A copy, so the accent ends with this note: from 100, one accent mark gives 120 and two
        // give 127.
        int vel = vel_;
        while (i < e && s.text[i] == '\'') {
            ++i;
            vel = std::min(127, vel + 20);
        }
        int64_t len = Length(s, i, e);
        while (i < e && s.text[i] == '^') {
            ++i;
            len += Length(s, i, e);
        }
        bool slur = i < e && s.text[i] == '&';
        if (slur) ++i;
        // The gate is in eighths of the length: 96 ticks at the default 7 sound for 84, and a slur
        // sounds for all 96. At least 1 tick is needed because note-offs sort first on a tick, so
        // a note of no duration would be stopped before it starts.
        int64_t sound = slur ? len : std::max<int64_t>(1, len * gate_ / 8);
        for (int k : keys) {
            Emit(2, {uint8_t(0x90 | ch_), uint8_t(k), uint8_t(vel)});
            // The note-off is stored now with its later tick, so out_ is not in time order until
            // Chunk sorts it.
            EmitAt(tick_ + sound, 0, {uint8_t(0x80 | ch_), uint8_t(k), 0});
        }
        tick_ += len;
    }

    void Chord(const Src& s, size_t at, size_t& i, size_t e) {
        std::vector<int> keys;
        // A copy, so octave steps inside the chord do not affect what follows it.
        int octave = octave_;
        while (true) {
            if (i >= e) Fail(s, at, "( without )");
            char c = s.text[i++];
            if (c == ')') break;
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            if (c == '<') { --octave; continue; }
            if (c == '>') { ++octave; continue; }
            if (drums_ && DrumKey(c) >= 0) { keys.push_back(DrumKey(c)); continue; }
            if (!drums_ && c >= 'a' && c <= 'g') {
                int acc = Accidentals(s, i, e);
                keys.push_back(Pitch(s, i - 1, c, acc, octave));
                continue;
            }
            Fail(s, i - 1, std::string("unexpected '") + c + "' in a chord");
        }
        if (keys.empty()) Fail(s, at, "empty chord");
        Note(s, at, i, e, keys);
    }

    void Loop(const Src& s, size_t at, size_t& i, size_t e, int depth) {
        // The scan finds the ] of this level and the | belonging to it, skipping inner pairs. The
        // count comes after the ] and is 2 if absent. With [c | d]3 the last pass stops at the |,
        // so c d c d c is played.
        size_t body = i, brk = std::string::npos, close = std::string::npos;
        int nest = 0;
        for (size_t j = i; j < e && close == std::string::npos; ++j) {
            char c = s.text[j];
            if (c == '[') ++nest;
            else if (c == ']') {
                if (nest == 0) close = j;
                else --nest;
            } else if (c == '|' && nest == 0) brk = j;
        }
        if (close == std::string::npos) Fail(s, at, "[ without ]");
        i = close + 1;
        int times = Digit(s, i, e) ? Number(s, i, e, 1, 99) : 2;
        for (int n = 0; n < times; ++n) {
            bool last = n == times - 1;
            if (brk == std::string::npos) Run(s, body, close, depth + 1);
            else {
                Run(s, body, brk, depth + 1);
                if (!last) Run(s, brk + 1, close, depth + 1);
            }
        }
    }

    void Call(const Src& s, size_t at, size_t& i, size_t e, int depth) {
        size_t start = i;
        while (i < e && (std::isalnum(static_cast<unsigned char>(s.text[i])) || s.text[i] == '_')) ++i;
        // The name takes every letter, digit and underscore that follows the $, so a blank must
        // divide it from the next note.
        std::string name = s.text.substr(start, i - start);
        if (name.empty()) Fail(s, at, "section name expected after $");
        auto it = song_.sections.find(name);
        if (it == song_.sections.end()) Fail(s, at, "no section $" + name);
        Run(it->second, 0, it->second.text.size(), depth + 1);
    }

    void Control(int cc, int value) { Emit(1, {uint8_t(0xB0 | ch_), uint8_t(cc), uint8_t(value)}); }
    void Emit(int prio, std::vector<uint8_t> b) { EmitAt(tick_, prio, std::move(b)); }
    void EmitAt(int64_t tick, int prio, std::vector<uint8_t> b) {
        out_.push_back({tick, prio, int64_t(out_.size()), std::move(b)});
    }

    Song& song_;
    int ch_;
    bool drums_;
    std::vector<Event>& out_;
    int64_t tick_ = 0;
    int octave_ = 4, len_ = kPpq, vel_ = 100, gate_ = 7, transpose_ = 0, shift_ = 0;
};

// Sorts source lines into title, sections and tracks by their first character. last points to the
// text that an indented line continues; map entries and array elements do not move, so it stays
// valid while sections are added.
void Split(const std::string& source, Song& song) {
    Src* last = nullptr;
    int lineNo = 0;
    size_t p = 0;
    while (p <= source.size()) {
        size_t nl = source.find('\n', p);
        if (nl == std::string::npos) nl = source.size();
        std::string line = source.substr(p, nl - p);
        p = nl + 1;
        ++lineNo;
        if (size_t c = line.find(';'); c != std::string::npos) line.erase(c);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        // Blank and comment lines leave last alone, so a continuation may follow them.
        if (line.empty()) continue;
        char c0 = line[0];
        auto bodyFrom = [&](size_t k) {
            while (k < line.size() && std::isspace(static_cast<unsigned char>(line[k]))) ++k;
            return k;
        };
        if (std::isspace(static_cast<unsigned char>(c0))) {
            if (!last) throw Failure{std::to_string(lineNo) + ":1: continuation with nothing to continue"};
            size_t k = bodyFrom(0);
            last->Add(line.substr(k), lineNo, int(k) + 1);
        } else if (c0 == '#') {
            if (line.rfind("#title", 0) == 0) song.title = line.substr(bodyFrom(6));
            else throw Failure{std::to_string(lineNo) + ":1: unknown directive"};
            last = nullptr;
        } else if (c0 == '$') {
            size_t k = 1;
            while (k < line.size() && (std::isalnum(static_cast<unsigned char>(line[k])) || line[k] == '_')) ++k;
            if (k == 1) throw Failure{std::to_string(lineNo) + ":1: section name expected"};
            // A section name used again adds to its text instead of replacing it, and track
            // letters work the same way.
            last = &song.sections[line.substr(1, k - 1)];
            size_t b = bodyFrom(k);
            last->Add(line.substr(b), lineNo, int(b) + 1);
        } else if (c0 >= 'A' && c0 <= 'P' && (line.size() == 1 || std::isspace(static_cast<unsigned char>(line[1])))) {
            int ch = c0 - 'A';
            song.used[ch] = true;
            last = &song.tracks[ch];
            size_t b = bodyFrom(1);
            last->Add(line.substr(b), lineNo, int(b) + 1);
        } else {
            throw Failure{std::to_string(lineNo) + ":1: a line starts with a track letter A..P, $section, # or a blank"};
        }
    }
}

void PutBE(std::vector<uint8_t>& o, uint32_t v, int n) {
    for (int k = n - 1; k >= 0; --k) o.push_back(uint8_t(v >> (8 * k)));
}
// MIDI variable-length number: seven bits per byte, with the high bit set on all but the last. The
// groups come out lowest first, so they are buffered and written backwards: 200 gives 0x81 0x48.
// Five bytes hold any 32-bit value.
void PutVar(std::vector<uint8_t>& o, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) o.push_back(buf[--n]);
}
void PutMeta(std::vector<uint8_t>& o, uint8_t type, const std::string& data) {
    o.push_back(0xFF);
    o.push_back(type);
    PutVar(o, uint32_t(data.size()));
    o.insert(o.end(), data.begin(), data.end());
}

std::vector<uint8_t> Chunk(std::vector<Event>& ev, int64_t end, const std::string& name) {
    std::sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.prio != b.prio) return a.prio < b.prio;
        return a.seq < b.seq;
    });
    std::vector<uint8_t> body;
    PutVar(body, 0);
    PutMeta(body, 0x03, name);
    int64_t now = 0;
    for (const Event& e : ev) {
        // Times are stored as the distance from the previous event, which is why the events had to
        // be sorted first.
        PutVar(body, uint32_t(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // Each track is padded to the end of the longest one, so they all end together.
    PutVar(body, uint32_t(std::max<int64_t>(0, end - now)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    PutBE(chunk, uint32_t(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

} // namespace

Result Compile(const std::string& source) {
    Result r;
    try {
        Song song;
        Split(source, song);
        std::vector<std::vector<Event>> events;
        std::vector<std::string> names;
        int64_t end = 0;
        for (int ch = 0; ch < kChannels; ++ch) {
            if (!song.used[ch]) continue;
            events.emplace_back();
            // The player holds a reference into events, which the next emplace_back may move, so
            // it must not outlive this pass of the loop.
            Player pl(song, ch, events.back());
            pl.Run(song.tracks[ch], 0, song.tracks[ch].text.size(), 0);
            end = std::max(end, pl.Tick());
            r.tracks.push_back({char('A' + ch), pl.Tick()});
            names.push_back(std::string(1, char('A' + ch)));
        }
        if (events.empty()) throw Failure{"1:1: no tracks"};
        // The tempo list is complete only after all tracks have run. A stable sort keeps track
        // order on equal ticks, so the later track's tempo wins.
        std::stable_sort(song.tempos.begin(), song.tempos.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<Event> conductor;
        conductor.push_back({0, 1, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}});   // 4/4
        double seconds = 0, bpm = 120;
        int64_t at = 0;
        for (auto& [tick, tempo] : song.tempos) {
            // Adds the time spent at the old tempo: eight quarter notes at 120 take 8 * 60 / 120 =
            // 4 seconds. 120 also holds until the first T.
            seconds += double(tick - at) / kPpq * 60 / bpm;
            at = tick;
            bpm = tempo;
            // Microseconds per quarter note, rounded: 120 gives 500000. The lowest tempo, 20,
            // gives 3000000, which still fits three bytes.
            uint32_t us = uint32_t(60000000.0 / tempo + 0.5);
            conductor.push_back({tick, 1, int64_t(conductor.size()),
                                 {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
        }
        seconds += double(end - at) / kPpq * 60 / bpm;

        std::vector<uint8_t>& o = r.smf;
        o = {'M', 'T', 'h', 'd'};
        PutBE(o, 6, 4);
        PutBE(o, 1, 2);
        // One more than the played tracks, for the conductor track that carries the tempos.
        PutBE(o, uint32_t(events.size() + 1), 2);
        PutBE(o, kPpq, 2);
        auto c0 = Chunk(conductor, end, song.title);
        o.insert(o.end(), c0.begin(), c0.end());
        for (size_t k = 0; k < events.size(); ++k) {
            auto c = Chunk(events[k], end, names[k]);
            o.insert(o.end(), c.begin(), c.end());
        }
        r.seconds = seconds;
    } catch (const Failure& f) {
        // Some tracks may already be listed when a later one fails, so a failed result is stripped
        // down to its error.
        r.smf.clear();
        r.tracks.clear();
        r.error = f.message;
    }
    return r;
}

} // namespace mml
