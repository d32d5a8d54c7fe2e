// SPDX-License-Identifier: GPL-3.0-or-later
// The stage-script checker. Lines are read with the game's own file reader,
// split by ParseScriptLine and their values read by ReadScriptValue, so a
// line is judged exactly as play will read it; the checker only watches.
#include "play/script/checker.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/files.h"
#include "base/world.h"
#include "play/script/line.h"
#include "play/script/value.h"

namespace kv {
namespace {

constexpr const char* kCommands[] = {"setn", "set", "wait", "boss", "warning"};   // longest prefix first
// The largest number Rnd gives (24 bits of resolution).
constexpr double kTopDraw = 1.0 - 1.0 / 16777216.0;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != b[i]) return false;
    return true;
}

// Why a line that is none of the five commands is what it is.
std::string WhyIgnored(std::string word) {
    size_t tabs = 0;
    while (tabs < word.size() && (word[tabs] == '\t' || word[tabs] == ' ')) ++tabs;
    std::string bare = word.substr(tabs);
    bare = bare.substr(0, bare.find_first_of(" \t"));
    if (tabs > 0) {
        if (bare.empty() || bare[0] == ';') return {};   // looks blank or a comment, and is ignored as one
        for (const char* c : kCommands)
            if (bare == c) return std::string("a tab before '") + c + "': only spaces may indent, the line is ignored";
        word = bare;
    }
    for (const char* c : kCommands)
        if (SameIgnoringCase(word, c))
            return "'" + word + "' in capitals: commands are lower case ('" + c + "'), the line is ignored";
    for (const char* c : kCommands) {
        size_t n = std::strlen(c);
        if (word.size() > n && word.compare(0, n, c) == 0 && !IsLower(word[n]))
            return std::string("no space after '") + c + "': '" + word + "' is no command, the line is ignored";
    }
    return "unknown command '" + word + "': the line is ignored";
}

struct Range {
    int32_t lo = 0, hi = 0;
};

// Reads a value silently with every "rnd" drawing one number: with the
// lowest and the highest draw the two ends of what the value can be.
struct EndValues {
    double draw;
    double Draw() { return draw; }
    int16_t Slot0X() { return 0; }
    int16_t Slot0Y() { return 0; }
    void Number(const char*, const char*, bool, int16_t) {}
};

// What the script has set going by the time a line is read, frame by frame
// as if no early release came (an early release only comes once every repeat
// slot is free, so it never makes a slot look freer than it is).
struct ScriptState {
    int64_t frame = 1;             // the frame this line is read in
    int64_t setnFree[4] = {};      // frame from which each repeat slot is free
    bool slot0Filled = false;      // something has been put into enemy slot 0
    bool bossSeen = false;
    bool bossLine = false;         // a 'boss' line, whatever its number (its own finding names a wrong one)
};

class LineChecker {
public:
    LineChecker(int line, ScriptState& state, std::vector<ScriptFinding>& out) : line_(line), state_(state), out_(out) {}

    void Find(std::string message, bool warning = false) { out_.push_back({line_, warning, std::move(message)}); }

    // One value of the command, named for the findings; moves p past it.
    Range Value(const char*& p, const char* name) {
        name_ = name;
        const char* start = p;
        ReadScriptValue(p, *this);
        Range r;
        EndValues low{0.0}, high{kTopDraw};
        const char* q = start;
        r.lo = ReadScriptValue(q, low);
        q = start;
        r.hi = ReadScriptValue(q, high);
        if (r.lo > r.hi) std::swap(r.lo, r.hi);
        return r;
    }

    // Whatever a command leaves unread.
    void Rest(const char* p, const char* after) {
        while (*p == ' ') ++p;
        if (*p) Find(std::string("values after ") + after + " are not read: '" + p + "'");
    }

    // --- the value grammar's hooks ---
    double Draw() { return 0.0; }
    int16_t Slot0X() { return Slot0("x+"); }
    int16_t Slot0Y() { return Slot0("y+"); }
    void Number(const char* begin, const char* end, bool endedByComma, int16_t value) {
        while (end > begin && end[-1] == ' ') --end;
        if (begin == end) {
            Find(std::string(name_) + (endedByComma ? ": empty value, reads as 0" : ": missing value, reads as 0"));
            return;
        }
        const char* p = begin;
        if (*p == '+' || *p == '-') ++p;
        bool digits = false;
        while (p < end && *p >= '0' && *p <= '9') { ++p; digits = true; }
        if (p < end && *p == '.')
            for (++p; p < end && *p >= '0' && *p <= '9'; ++p) digits = true;
        if (digits && p == end) return;
        std::string text(begin, end);
        std::string hint;
        std::string low;
        for (char c : text) low += Lower(c);
        for (const char* form : {"rnd", "w-", "h-", "x+", "y+"})
            if (low.rfind(form, 0) == 0) hint = " (value forms are lower case)";
        Find(std::string(name_) + ": '" + text + "' is not a number or a value form" + hint + ", reads as " +
             std::to_string(value));
    }

private:
    int16_t Slot0(const char* form) {
        if (!state_.slot0Filled)
            Find(std::string(name_) + ": '" + form + "' reads enemy slot 0, which no line has filled yet here"
                 " (it reads where slot 0's last enemy was)", true);
        return 0;
    }

    int line_;
    ScriptState& state_;
    std::vector<ScriptFinding>& out_;
    const char* name_ = "";
};

std::string RangeText(Range r) {
    return r.lo == r.hi ? std::to_string(r.lo) : std::to_string(r.lo) + " to " + std::to_string(r.hi);
}

// Kind 27, the gate, brings in the last boss itself once it bursts.
constexpr int kGateKind = 27;

void CheckKind(LineChecker& c, ScriptState& s, Range kind) {
    if (kind.lo == kGateKind && kind.hi == kGateKind) s.bossSeen = true;
    if (kind.lo >= 0 && kind.hi <= 29) return;
    if (kind.lo == kind.hi && kind.lo >= 128 && kind.lo <= 133) {
        c.Find("kind " + std::to_string(kind.lo) + " is boss " + std::to_string(kind.lo - 128) +
               ": it starts at the boss's own position, as 'boss " + std::to_string(kind.lo - 128) + "' would", true);
        return;
    }
    if (kind.lo == kind.hi) c.Find("kind " + RangeText(kind) + " is none of 0 to 29: nothing is spawned");
    else c.Find("kind can be " + RangeText(kind) + ", beyond 0 to 29: nothing is spawned for those");
}

void CheckSetn(LineChecker& c, ScriptState& s, const char* args) {
    const char* p = args;
    Range count = c.Value(p, "count");
    if (*p == '\0') {
        c.Find("nothing after the count: no repeat slot is taken, nothing is spawned");
        return;
    }
    Range kind = c.Value(p, "kind");
    c.Value(p, "x");
    c.Value(p, "y");
    Range delay = c.Value(p, "delay");
    c.Rest(p, "delay");
    CheckKind(c, s, kind);
    if (count.hi <= 0) c.Find("count " + RangeText(count) + ": the count never comes down to 0, the slot repeats until the boss falls", true);
    int64_t* slot = std::find_if(std::begin(s.setnFree), std::end(s.setnFree), [&](int64_t f) { return f <= s.frame; });
    if (slot == std::end(s.setnFree)) {
        c.Find("a fifth 'setn' while four are still repeating: the line is dropped", true);
        return;
    }
    // As soon as it can: the fewest spawns, the shortest delay.
    int64_t spawns = std::max<int32_t>(count.lo, 1);
    int64_t gap = std::max<int32_t>(delay.lo, 0) + 1;
    *slot = count.hi <= 0 ? INT64_MAX : s.frame + 1 + (spawns - 1) * gap;
    s.slot0Filled = true;
}

void CheckLine(ScriptLineParts parts, ScriptState& s, LineChecker& c) {
    const char* p = parts.args;
    switch (parts.command) {
    case ScriptCommand::Skip: return;
    case ScriptCommand::Other: {
        std::string word(parts.text, parts.args);
        std::string why = WhyIgnored(word);
        if (!why.empty()) c.Find(why);
        return;
    }
    case ScriptCommand::Wait: {
        Range n = c.Value(p, "frames");
        c.Rest(p, "the frames");
        if (n.hi < 0) {
            // Read on only once nothing is alive and no repeat slot is busy.
            std::fill(std::begin(s.setnFree), std::end(s.setnFree), 0);
            s.slot0Filled = false;
            s.frame += 1;
        } else {
            s.frame += n.hi;
        }
        return;
    }
    case ScriptCommand::Set: {
        Range kind = c.Value(p, "kind");
        c.Value(p, "x");
        c.Value(p, "y");
        c.Rest(p, "y");
        CheckKind(c, s, kind);
        s.slot0Filled = true;
        return;
    }
    case ScriptCommand::Setn: CheckSetn(c, s, p); return;
    case ScriptCommand::Boss: {
        Range n = c.Value(p, "boss");
        c.Rest(p, "the boss");
        if (n.lo < 0 || n.hi > 5) c.Find("boss " + RangeText(n) + " is outside 0 to 5: no boss comes and the stage never ends");
        else s.bossSeen = true;
        s.bossLine = true;
        s.slot0Filled = true;
        return;
    }
    case ScriptCommand::Warning:
        while (*p == ' ') ++p;
        if (*p) c.Find(std::string("'warning' takes no values: '") + p + "' is not read", true);
        s.frame += 40;
        return;
    }
}

} // namespace

bool CheckScriptFile(const std::string& path, std::vector<ScriptFinding>& findings) {
    int16_t file = FreeFile();
    if (file == 0 || !OpenForInput(file, path)) return false;
    ScriptState state;
    // One character more than the game keeps, to tell a line that is cut.
    char buf[kScriptLineMax + 2];
    int line = 0;
    while (LineInput(file, buf, sizeof buf)) {
        ++line;
        LineChecker c(line, state, findings);
        bool cut = std::strlen(buf) > static_cast<size_t>(kScriptLineMax);
        buf[kScriptLineMax] = '\0';
        ScriptLineParts parts = ParseScriptLine(buf);
        if (cut && parts.command != ScriptCommand::Skip)
            c.Find("longer than " + std::to_string(kScriptLineMax) + " characters: the rest of the line is not read");
        CheckLine(parts, state, c);
    }
    CloseFile(file);
    if (!state.bossSeen && !state.bossLine)
        findings.push_back({std::max(line, 1), false, "no 'boss' line (nor a kind-27 gate, which brings one): the stage never ends"});
    return true;
}

std::string FormatFinding(const std::string& file, const ScriptFinding& f) {
    return file + ":" + std::to_string(f.line) + ": " + (f.warning ? "warning: " : "") + f.message;
}

} // namespace kv
