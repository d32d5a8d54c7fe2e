// SPDX-License-Identifier: GPL-3.0-or-later
// A saved state as a text file, one record a line (docs/state-format.md):
//   korvane-state 1
//   frame 1234
//   rnd STATE INC DRAWN SEEDED
//   menu mnuStart CHECKED ENABLED          (each of the game's menu items)
//   file N PLACE INLONGLINE xHEXPATH       (each open stage file)
//   music MS xHEXPATH                      (the tune playing, if one is)
//   line lblScore xHEXTEXT                 (the four texts of the score line)
//   world NAME VALUE                       (every World field not zero)
//   sum HEX                                (FNV-1a of every byte before this line)
// Texts are written as hex bytes behind an 'x', so any path or text fits on
// its line.
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "base/replay_world.h"
#include "base/seam/host.h"
#include "game/snapshot.h"

namespace kv {
namespace {

constexpr int kStateVersion = 1;
constexpr std::string_view kMagic = "korvane-state ";
// A state is some tens of kilobytes; a file far larger is not one.
constexpr size_t kStateFileLimit = 4u << 20;
constexpr int kFiles = ProgramState::Files::kMaxFiles;

uint64_t Fnv(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

std::string Hex(std::string_view s) {
    static const char kDigits[] = "0123456789abcdef";
    std::string h = "x";
    for (unsigned char c : s) {
        h += kDigits[c >> 4];
        h += kDigits[c & 15];
    }
    return h;
}

bool Unhex(std::string_view h, std::string& out) {
    if (h.empty() || h[0] != 'x' || h.size() % 2 == 0) return false;
    out.clear();
    for (size_t i = 1; i < h.size(); i += 2) {
        uint8_t b = 0;
        auto r = std::from_chars(h.data() + i, h.data() + i + 2, b, 16);
        if (r.ec != std::errc() || r.ptr != h.data() + i + 2) return false;
        out += static_cast<char>(b);
    }
    return true;
}

template <class T> bool Number(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The words of one line, split at single spaces.
struct Words {
    std::string_view w[6];
    int n = 0;
    explicit Words(std::string_view line) {
        while (n < 6) {
            size_t sp = line.find(' ');
            w[n++] = line.substr(0, sp);
            if (sp == std::string_view::npos) return;
            line.remove_prefix(sp + 1);
        }
        n = 7;   // more words than any record has
    }
};

struct ScoreLineText {
    const char* name;
    std::string ScoreLine::*text;
};
constexpr ScoreLineText kScoreLineTexts[] = {{"lblShotmode", &ScoreLine::lblShotmode},
                                             {"lblLevel", &ScoreLine::lblLevel},
                                             {"lblPlus", &ScoreLine::lblPlus},
                                             {"lblScore", &ScoreLine::lblScore}};

// One record into the state; false when the line is not one.
bool ReadRecord(const Words& l, Snapshot& s) {
    const std::string_view kind = l.w[0];
    if (kind == "frame" && l.n == 2) return Number(l.w[1], s.frame);
    if (kind == "rnd" && l.n == 5) {
        RndStateWords words{};
        uint64_t drawn = 0, seeded = 0;
        if (!Number(l.w[1], words.state) || !Number(l.w[2], words.inc) || !Number(l.w[3], drawn) ||
            !Number(l.w[4], seeded))
            return false;
        s.rnd.Restore(words, drawn, seeded);
        return true;
    }
    if (kind == "menu" && l.n == 4) {
        Mnu m;
        int checked = 0, enabled = 0;
        if (!MenuByName(l.w[1], m) || !Number(l.w[2], checked) || !Number(l.w[3], enabled)) return false;
        if (checked < 0 || checked > 1 || enabled < 0 || enabled > 1) return false;
        for (int i = 0; i < kGameMenuItemCount; ++i)
            if (kGameMenuItems[i] == m) {
                s.menus[i] = {checked == 1, enabled == 1};
                return true;
            }
        return false;
    }
    if (kind == "file" && l.n == 5) {
        int n = 0, inLong = 0;
        uint64_t place = 0;
        std::string path;
        if (!Number(l.w[1], n) || n < 1 || n > kFiles || !Number(l.w[2], place) || !Number(l.w[3], inLong) ||
            inLong < 0 || inLong > 1 || !Unhex(l.w[4], path) || path.empty())
            return false;
        s.files[n].Resume(path, place, inLong == 1);
        return true;
    }
    if (kind == "music" && l.n == 3) return Number(l.w[1], s.musicMs) && Unhex(l.w[2], s.musicFile);
    if (kind == "line" && l.n == 3) {
        for (const ScoreLineText& t : kScoreLineTexts)
            if (l.w[1] == t.name) return Unhex(l.w[2], s.scoreLine.*t.text);
        return false;
    }
    return false;
}

// The World's indexes into its own rings and table: a state file out of
// them (edited by hand, its sum made right) would have the game write
// beside its arrays. Returns the first such field, "" when all are in.
std::string_view IndexOutOfItsArray(const World& w) {
    struct Index {
        const char* name;
        int16_t value;
        int lowest, highest;
    } const indexes[] = {
        {"DotNext", w.DotNext, 0, int(std::size(w.Dots)) - 1},
        {"BombNext", w.BombNext, 0, int(std::size(w.Bombs)) - 1},
        {"BossSlot", w.BossSlot, -1, int(std::size(w.Enemies)) - 1},
    };
    for (const Index& i : indexes)
        if (i.value < i.lowest || i.value > i.highest) return i.name;
    return {};
}

} // namespace

std::string FormatSnapshot(const Snapshot& s) {
    std::string out = std::string(kMagic) + std::to_string(kStateVersion) + "\n";
    out += "frame " + std::to_string(s.frame) + "\n";
    RndStateWords r = s.rnd.Words();
    out += "rnd " + std::to_string(r.state) + " " + std::to_string(r.inc) + " " + std::to_string(s.rnd.Drawn()) + " " +
           std::to_string(s.rnd.Seeded()) + "\n";
    MenuBar names;   // the items' window names
    for (int i = 0; i < kGameMenuItemCount; ++i)
        out += std::string("menu ") + names.Item(kGameMenuItems[i]).name + " " + (s.menus[i].checked ? "1" : "0") + " " +
               (s.menus[i].enabled ? "1" : "0") + "\n";
    for (int n = 1; n <= kFiles; ++n) {
        const StageFile& f = s.files[n];
        if (!f.IsOpen()) continue;
        out += "file " + std::to_string(n) + " " + std::to_string(f.Place()) + " " + (f.InLongLine() ? "1" : "0") +
               " " + Hex(f.Path()) + "\n";
    }
    if (!s.musicFile.empty()) out += "music " + std::to_string(s.musicMs) + " " + Hex(s.musicFile) + "\n";
    for (const ScoreLineText& t : kScoreLineTexts) out += std::string("line ") + t.name + " " + Hex(s.scoreLine.*t.text) + "\n";
    // The World's fields as the replays write them, the two switches that
    // follow the player left out.
    World w = s.world;
    std::string fields = WorldFieldLines(w);
    for (size_t pos = 0; pos < fields.size();) {
        size_t nl = fields.find('\n', pos);
        out += "world ";
        out.append(fields, pos, nl + 1 - pos);
        pos = nl + 1;
    }
    char sum[40];
    std::snprintf(sum, sizeof sum, "sum %016llx\n", static_cast<unsigned long long>(Fnv(out)));
    return out + sum;
}

bool ParseSnapshot(const std::string& text, Snapshot& into, std::string& error) {
    std::string_view t = text;
    if (t.substr(0, kMagic.size()) != kMagic) {
        error = "is not a saved game state";
        return false;
    }
    {
        size_t nl = t.find('\n');
        int version = 0;
        if (nl == std::string_view::npos || !Number(t.substr(kMagic.size(), nl - kMagic.size()), version)) {
            error = "is not a saved game state";
            return false;
        }
        if (version != kStateVersion) {
            error = "was saved by another version of the game (state version " + std::to_string(version) +
                    "; this one reads " + std::to_string(kStateVersion) + ")";
            return false;
        }
    }
    // The sum line closes the file: without it the file was cut short.
    size_t sumAt = t.rfind("\nsum ");
    if (sumAt == std::string_view::npos || t.back() != '\n' || t.find('\n', sumAt + 1) != t.size() - 1) {
        error = "is cut short (its last line is missing)";
        return false;
    }
    uint64_t sum = 0;
    std::string_view sumText = t.substr(sumAt + 5, t.size() - sumAt - 6);
    auto [end, ec] = std::from_chars(sumText.data(), sumText.data() + sumText.size(), sum, 16);
    if (ec != std::errc() || end != sumText.data() + sumText.size() || sum != Fnv(t.substr(0, sumAt + 1))) {
        error = "is damaged (its checksum does not match)";
        return false;
    }
    Snapshot s;
    // The World's fields are set in one walk of it once all are read.
    std::vector<std::pair<std::string_view, std::string_view>> fields;
    int lineNo = 1;
    for (size_t pos = t.find('\n') + 1; pos <= sumAt;) {
        ++lineNo;
        size_t nl = t.find('\n', pos);
        const Words l(t.substr(pos, nl - pos));
        if (l.w[0] == "world" && l.n == 3) fields.emplace_back(l.w[1], l.w[2]);
        else if (!ReadRecord(l, s)) {
            error = "is damaged (line " + std::to_string(lineNo) + " is not a record of a state)";
            return false;
        }
        pos = nl + 1;
    }
    std::string_view bad;
    if (!SetWorldFields(s.world, fields, &bad) || !(bad = IndexOutOfItsArray(s.world)).empty()) {
        error = "is damaged (the field " + std::string(bad) + " is not one of the game's, or its value does not fit it)";
        return false;
    }
    into = s;
    return true;
}

bool WriteSnapshotFile(const std::string& path, const Snapshot& from, std::string& error) {
    Host& host = TheHost();
    if (host.WriteFileAtomic(path, FormatSnapshot(from), 0644)) return true;
    error = host.LastError();
    return false;
}

bool ReadSnapshotFile(const std::string& path, Snapshot& into, std::string& error) {
    Host& host = TheHost();
    std::string text;
    if (!host.ReadFile(path, text, kStateFileLimit + 1)) {
        error = host.LastError();
        return false;
    }
    if (text.size() > kStateFileLimit) {
        error = "is larger than any saved state";
        return false;
    }
    return ParseSnapshot(text, into, error);
}

} // namespace kv
