// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/replay_format.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "base/replay_world.h"
#include "base/world.h"

namespace kv {
namespace {

// Reads and writes replays as lines of words separated by single spaces. ParseReplay walks the
// text through four stages, the magic line, the header up to "play", the body and the footer, and
// passes each line to a Reader that fills the Replay or stops with a numbered error. The Format
// functions write the same lines. The two sides must change together: the reader insists on exact
// word counts, 16-digit hashes and frame numbers that do not go back.
constexpr const char* kDifficulties[] = {"EASY", "NORMAL", "HARD"};
constexpr const char* kMagic = "korvane-replay";

// Two spaces in a row give an empty word, which ParseReplay refuses. A space at the very end gives
// none, so the caller has to test for that itself. The words are views into the line and last only
// as long as the text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> w;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string_view::npos) j = line.size();
        w.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return w;
}

template <class T> bool Num(std::string_view s, T& out, int base = 10) {
    if (s.empty() || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    // The whole word must be used up, so "12x" fails, and so does a number too large for T.
    return ec == std::errc() && end == s.data() + s.size();
}

template <class T> bool NumIn(std::string_view s, T& out, long long lo, long long hi) {
    // Read wide and checked before the cast: 70000 would otherwise wrap to 4464 in a 16-bit field.
    // On failure out keeps its value.
    long long v = 0;
    if (!Num(s, v) || v < lo || v > hi) return false;
    out = static_cast<T>(v);
    return true;
}

// A file name as one word: '%', spaces and control bytes as %XX.
std::string Escape(std::string_view name) {
    std::string out;
    // Unsigned, so that bytes from 0x80 up, as in a UTF-8 name, are not taken as negative and
    // escaped as control bytes.
    for (unsigned char c : name) {
        if (c == '%' || c <= ' ' || c == 0x7f) {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", c);
            out += b;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool Unescape(std::string_view word, std::string& out) {
    out.clear();
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') { out += word[i]; continue; }
        unsigned v = 0;
        // Both digits must be there: "%2" at the end of the word is refused. The unsigned v also
        // keeps a minus sign from passing as a digit.
        if (i + 2 >= word.size() || !Num(word.substr(i + 1, 2), v, 16)) return false;
        out += static_cast<char>(v);
        i += 2;
    }
    // An empty name is refused, as a script line must name something.
    return !out.empty();
}

// Works directly on the caller's Replay and error text, so what was read before a bad line stays
// in them. ParseReplay counts the lines.
struct Reader {
    Replay& r;
    std::string& error;
    int line = 0;
    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // Takes one header line, in any order. The nine required keys each set a bit in seen, which
    // catches repeats here and gaps when "play" comes. The other lines are optional. w must hold
    // at least one word.
    bool HeaderLine(const std::vector<std::string_view>& w, unsigned& seen) {
        static constexpr const char* kKeys[] = {"game", "seed", "draws", "difficulty", "shot", "digest", "stars", "dots", "god"};
        ReplayHeader& h = r.header;
        ReplaySettings& p = h.play;
        // Lines of a later format are tested with their version, so a version 1 file holding one
        // falls through to "unknown header line".
        if (h.version >= 2 && w[0] == "script") {
            ReplayScript sc;
            if (w.size() != 3 || !Unescape(w[1], sc.name) || w[2].size() != 16 || !Num(w[2], sc.hash, 16))
                return Fail("a script line is \"script NAME HASH\"");
            h.scripts.push_back(std::move(sc));
            return true;
        }
        if (h.version >= 2 && w[0] == "stages") {
            // The three allowed words are not empty, so an empty h.stages shows that no such line
            // has come yet.
            if (w.size() != 2 || (w[1] != "game" && w[1] != "user" && w[1] != "quick") || !h.stages.empty())
                return Fail("a stages line is \"stages game|user|quick\", once");
            h.stages = std::string(w[1]);
            return true;
        }
        if (h.version >= 3 && w[0] == "practice") {
            ReplayPractice& pr = h.practice;
            if (w.size() != 4 || pr.on || !NumIn(w[1], pr.stage, 1, 6) || !NumIn(w[2], pr.lap, 1, 5) ||
                !NumIn(w[3], pr.shield, 1, 100))
                return Fail("a practice line is \"practice STAGE LAP SHIELD\" (1..6, 1..5, 1..100), once");
            pr.on = true;
            return true;
        }
        if (w[0] == "world") {
            if (w.size() != 3) return Fail("a world line is \"world NAME VALUE\"");
            // The value is tried on a throwaway World to check the name and value, then kept as
            // text.
            World scratch{};
            if (!SetWorldField(scratch, w[1], w[2])) return Fail("unknown world field or bad value: " + std::string(w[1]));
            h.world.emplace_back(w[1], w[2]);
            return true;
        }
        int key = -1;
        for (int i = 0; i < 9; ++i)
            if (w[0] == kKeys[i]) key = i;
        if (key < 0) return Fail("unknown header line \"" + std::string(w[0]) + "\"");
        if (seen & (1u << key)) return Fail("\"" + std::string(w[0]) + "\" given twice");
        seen |= 1u << key;
        // Key 6 is "stars", the one key with two values; the count includes the key itself.
        size_t want = key == 6 ? 3 : 2;
        if (w.size() != want) return Fail("\"" + std::string(w[0]) + "\" takes " + std::to_string(want - 1) + " value(s)");
        bool ok = true;
        switch (key) {
        case 0: h.game = std::string(w[1]); break;
        case 1: ok = Num(w[1], h.seed); break;
        case 2: ok = Num(w[1], h.draws); break;
        case 3:
            ok = false;
            for (int16_t i = 0; i < 3; ++i)
                if (w[1] == kDifficulties[i]) { p.difficulty = i; ok = true; }
            break;
        case 4: ok = w[1] == "AUTO" || w[1] == "MANUAL"; p.manualShot = w[1] == "MANUAL"; break;
        // "none" is stored as stage 0, which the range 1..6 keeps apart from a real stage.
        // FormatReplayHeader turns 0 back into "none".
        case 5: ok = w[1] == "none" ? (p.digestStage = 0, true) : NumIn(w[1], p.digestStage, 1, 6); break;
        case 6: ok = NumIn(w[1], p.dsflgStar, 0, 1) && NumIn(w[2], p.scrStars, 0, 19); break;
        case 7: ok = NumIn(w[1], p.dsflgDots, 0, 1); break;
        case 8: { int16_t g = 0; ok = NumIn(w[1], g, 0, 1); p.god = g == 1; break; }
        }
        if (!ok) return Fail("bad value for \"" + std::string(w[0]) + "\"");
        return true;
    }

    // Takes an event or the footer. lastFrame carries the frame of the line before: equal frames
    // are allowed and keep their order in the file, while a smaller one is an error.
    bool BodyLine(const std::vector<std::string_view>& w, int32_t& lastFrame) {
        // Tested first because the footer starts with a word where an event has its frame number.
        if (w[0] == "end") {
            // The fifth word is optional; without it stageReached keeps its default. The word
            // counts are tested before any word is indexed.
            if ((w.size() != 4 && w.size() != 5) || !NumIn(w[1], r.lastFrame, 0, 0x7fffffff) || !Num(w[2], r.score) ||
                w[3].size() != 16 || !Num(w[3], r.finalSum, 16) || (w.size() == 5 && !NumIn(w[4], r.stageReached, 1, 7)))
                return Fail("the footer is \"end FRAMES SCORE CHECKSUM [STAGE]\"");
            if (r.lastFrame < lastFrame) return Fail("the footer's frame count lies before the last line");
            r.hasFooter = true;
            return true;
        }
        ReplayEvent e;
        if (w.size() < 2 || !NumIn(w[0], e.frame, 0, 0x7fffffff)) return Fail("a line starts with its frame number");
        if (e.frame < lastFrame) return Fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = e.frame;
        std::string_view kind = w[1];
        bool ok;
        if (kind == "in") {
            e.type = ReplayEvent::Input;
            // The size test leads each of these chains, so a short line fails before a missing
            // word is touched.
            ok = w.size() == 6 && NumIn(w[2], e.dx, -1, 1) && NumIn(w[3], e.dy, -1, 1) && NumIn(w[4], e.b1, 0, 1) && NumIn(w[5], e.b2, 0, 1);
        } else if (kind == "menu") {
            e.type = ReplayEvent::Menu;
            ok = w.size() == 3 && MenuByName(w[2], e.menu);
        } else if (kind == "box") {
            e.type = ReplayEvent::Box;
            ok = w.size() == 3 && NumIn(w[2], e.answer, 1, 7);
        } else if (kind == "set") {
            e.type = ReplayEvent::Set;
            ok = w.size() == 5 && NumIn(w[2], e.dsflgStar, 0, 1) && NumIn(w[3], e.scrStars, 0, 19) && NumIn(w[4], e.dsflgDots, 0, 1);
        } else if (kind == "sum") {
            e.type = ReplayEvent::Sum;
            ok = w.size() == 3 && w[2].size() == 16 && Num(w[2], e.sum, 16);
        } else {
            return Fail("unknown line \"" + std::string(kind) + "\"");
        }
        if (!ok) return Fail("bad \"" + std::string(kind) + "\" line");
        r.events.push_back(e);
        return true;
    }
};

} // namespace

// A value outside 0..2 gives "NORMAL", so the header gets a word the reader knows.
const char* DifficultyName(int16_t d) { return kDifficulties[d < 0 || d > 2 ? 1 : d]; }

// Clears out and error first. On false, error names the line and out holds only what came before
// the fault. True does not mean a complete game: a body cut short is accepted, and hasFooter tells
// the difference.
bool ParseReplay(std::string_view text, Replay& out, std::string& error) {
    out = Replay{};
    error.clear();
    Reader rd{out, error};
    enum { Magic, Header, Body, Done } at = Magic;
    unsigned seen = 0;
    int32_t lastFrame = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        bool finished = nl != std::string_view::npos;
        std::string_view line = text.substr(pos, finished ? nl - pos : std::string_view::npos);
        pos = finished ? nl + 1 : text.size();
        ++rd.line;
        // A file cut while a line was being written: that line is left out.
        if (!finished && at == Body) break;
        // departs: replay-crlf
        // A file that went through a tool writing CR LF reads the same.
        if (finished && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            return rd.Fail("not a text line");
        if (at == Done) return rd.Fail("text after the footer");
        std::vector<std::string_view> w = Words(line);
        // A blank line is refused here, even between events; the tests on the first and last
        // characters are reached only when there is a word.
        if (w.empty() || line.front() == ' ' || line.back() == ' ') return rd.Fail("an empty or badly spaced line");
        for (auto x : w)
            if (x.empty()) return rd.Fail("words are separated by one space");
        if (at == Magic) {
            int v = 0;
            if (w[0] != kMagic || w.size() != 2 || !Num(w[1], v)) return rd.Fail("not a Korvane replay");
            if (v < 1 || v > kReplayVersion)
                return rd.Fail("replay version " + std::string(w[1]) + " is not known (this game reads versions 1 to " +
                               std::to_string(kReplayVersion) + ")");
            out.header.version = v;
            at = Header;
        } else if (at == Header) {
            if (w[0] == "play" && w.size() == 1) {
                // All nine bits: 0x1ff is 511, the sum of 1 << 0 to 1 << 8.
                if (seen != 0x1ffu) return rd.Fail("the header lacks a line (game, seed, draws, difficulty, shot, digest, stars, dots, god)");
                at = Body;
            } else if (!rd.HeaderLine(w, seen)) {
                return false;
            }
        } else {
            if (!rd.BodyLine(w, lastFrame)) return false;
            // From here on any further line is an error, even a blank one.
            if (out.hasFooter) at = Done;
        }
    }
    if (at == Magic || at == Header) {
        rd.line += 1;
        return rd.Fail(at == Magic ? "empty file" : "the header has no \"play\" line");
    }
    return true;
}

// Ends with "play", so events can be appended straight after it. The game and world texts go out
// unescaped and must each be one word, or the reader would count too many.
std::string FormatReplayHeader(const ReplayHeader& h) {
    const ReplaySettings& p = h.play;
    std::string s = std::string(kMagic) + " " + std::to_string(h.version) + "\n";
    s += "game " + h.game + "\n";
    s += "seed " + std::to_string(h.seed) + "\n";
    s += "draws " + std::to_string(h.draws) + "\n";
    s += std::string("difficulty ") + DifficultyName(p.difficulty) + "\n";
    s += std::string("shot ") + (p.manualShot ? "MANUAL" : "AUTO") + "\n";
    s += "digest " + (p.digestStage ? std::to_string(p.digestStage) : std::string("none")) + "\n";
    s += "stars " + std::to_string(p.dsflgStar) + " " + std::to_string(p.scrStars) + "\n";
    s += "dots " + std::to_string(p.dsflgDots) + "\n";
    s += std::string("god ") + (p.god ? "1" : "0") + "\n";
    for (const auto& [n, v] : h.world) s += "world " + n + " " + v + "\n";
    // The same version limits as in the reader, which would refuse these lines in an older file.
    if (h.version >= 2) {
        if (!h.stages.empty()) s += "stages " + h.stages + "\n";
        char hex[24];
        for (const ReplayScript& sc : h.scripts) {
            // Padded to 16 digits, as the reader demands: 0x1f becomes 000000000000001f.
            std::snprintf(hex, sizeof hex, "%016" PRIx64, sc.hash);
            s += "script " + Escape(sc.name) + " " + hex + "\n";
        }
    }
    if (h.version >= 3 && h.practice.on) {
        const ReplayPractice& pr = h.practice;
        s += "practice " + std::to_string(pr.stage) + " " + std::to_string(pr.lap) + " " + std::to_string(pr.shield) + "\n";
    }
    return s + "play\n";
}

// Writes one line and returns its length without the closing zero. size must be at least 1.
size_t FormatReplayEvent(char* buf, size_t size, const ReplayEvent& e) {
    int n = 0;
    switch (e.type) {
    case ReplayEvent::Input: n = std::snprintf(buf, size, "%d in %d %d %d %d\n", e.frame, e.dx, e.dy, e.b1, e.b2); break;
    // Written by name, so the file does not depend on the order of the enum.
    case ReplayEvent::Menu: n = std::snprintf(buf, size, "%d menu %s\n", e.frame, MenuOf(e.menu).name); break;
    case ReplayEvent::Box: n = std::snprintf(buf, size, "%d box %d\n", e.frame, e.answer); break;
    case ReplayEvent::Set: n = std::snprintf(buf, size, "%d set %d %d %d\n", e.frame, e.dsflgStar, e.scrStars, e.dsflgDots); break;
    case ReplayEvent::Sum: n = std::snprintf(buf, size, "%d sum %016" PRIx64 "\n", e.frame, e.sum); break;
    }
    // snprintf returns the length it wanted, not what it wrote: a 20-character line in a 16-byte
    // buffer gives 15 here. A failure gives 0.
    return n < 0 ? 0 : static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
}

size_t FormatReplayFooter(char* buf, size_t size, int32_t frames, int32_t score, uint64_t sum, int16_t stage) {
    // A stage of 0 or less is left out, since the reader takes only 1..7 there.
    int n = stage > 0 ? std::snprintf(buf, size, "end %d %d %016" PRIx64 " %d\n", frames, score, sum, stage)
                      : std::snprintf(buf, size, "end %d %d %016" PRIx64 "\n", frames, score, sum);
    return n < 0 ? 0 : static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
}

} // namespace kv
