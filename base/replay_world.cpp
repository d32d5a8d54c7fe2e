// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/replay_world.h"

#include <charconv>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/rnd.h"
#include "base/world_fields.h"

namespace kv {
namespace {

// Hashes the World together with the random generator's state, writes the World as text lines and
// sets fields from such lines. Each job hands VisitWorld a visitor whose call operators, one per
// field type, treat the fields in the order of the walk. PlaceName builds the names for writing
// and for lookup alike, so a change to it must suit lines already saved. Zero fields are not
// written and setting touches named fields only, so a World read back matches its source only if
// the target's other fields were zero beforehand.
struct Fnv {
    uint64_t h = 0xcbf29ce484222325ULL;
    void Byte(uint8_t b) { h = (h ^ b) * 0x100000001b3ULL; }
    void Bytes(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void operator()(const FieldPlace&, int16_t& v) { Bytes(static_cast<uint16_t>(v), 2); }
    void operator()(const FieldPlace&, int32_t& v) { Bytes(static_cast<uint32_t>(v), 4); }
    void operator()(const FieldPlace&, float& v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Bytes(bits, 4);
    }
    // Only the text up to its end counts: what lies behind it is never read.
    void operator()(const FieldPlace&, char (&t)[kScriptLineMax + 1]) {
        for (size_t i = 0; i < sizeof t && t[i]; ++i) Byte(static_cast<uint8_t>(t[i]));
        Byte(0);
    }
};

// An empty group gives the bare field name, and a negative index is left out: group "Enemies",
// index 3, field "Work", index 2 become "Enemies.3.Work.2".
std::string PlaceName(const FieldPlace& p) {
    std::string s;
    if (p.group[0]) {
        s = p.group;
        if (p.groupIndex >= 0) s += "." + std::to_string(p.groupIndex);
        s += ".";
    }
    s += p.field;
    if (p.fieldIndex >= 0) s += "." + std::to_string(p.fieldIndex);
    return s;
}

const char kHex[] = "0123456789abcdef";

// The whole text must be one number that fits T: an empty text, "12x", "+5" or 40000 for an
// int16_t gives false.
template <class T> bool ParseNumber(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

uint64_t WorldChecksum() {
    Fnv f;
    VisitWorld(world, f);
    RndStateWords r = RndState();
    f.Bytes(r.state, 8);
    f.Bytes(r.inc, 8);
    // A final mix (splitmix64) so that nearby states give unrelated sums.
    uint64_t z = f.h;
    // Each step can be undone (the multipliers are odd), so two different hashes never become the
    // same sum here.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::string WorldFieldLines() { return WorldFieldLines(world); }

std::string WorldFieldLines(World& source) {
    std::string out;
    struct Writer {
        std::string& out;
        void Put(const FieldPlace& p, const std::string& v) { out += PlaceName(p) + " " + v + "\n"; }
        void operator()(const FieldPlace& p, int16_t& v) { if (v) Put(p, std::to_string(v)); }
        void operator()(const FieldPlace& p, int32_t& v) { if (v) Put(p, std::to_string(v)); }
        void operator()(const FieldPlace& p, float& v) {
            // The bit pattern, so the value comes back exactly.
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            // Tests the bits, not the value, so that -0.0 is kept: it is written as f2147483648,
            // and 1.0 as f1065353216.
            if (bits) Put(p, "f" + std::to_string(bits));
        }
        void operator()(const FieldPlace& p, char (&t)[kScriptLineMax + 1]) {
            if (!t[0]) return;
            std::string h;
            for (size_t i = 0; i < sizeof t && t[i]; ++i) {
                // The cast keeps a char above 127 from becoming a negative index. The high digit
                // comes first: 'A' gives "41".
                h += kHex[static_cast<uint8_t>(t[i]) >> 4];
                h += kHex[static_cast<uint8_t>(t[i]) & 15];
            }
            Put(p, h);
        }
    } w{out};
    VisitWorld(source, w);
    return out;
}

bool SetWorldFields(World& target, const std::vector<std::pair<std::string_view, std::string_view>>& fields,
                    std::string_view* bad) {
    // By name, the last of a name given twice; one walk of the World sets them all.
    std::unordered_map<std::string_view, size_t> byName;
    // The keys are views of the caller's names, which must stay alive during the call.
    for (size_t i = 0; i < fields.size(); ++i) byName[fields[i].first] = i;
    struct Setter {
        const std::unordered_map<std::string_view, size_t>& byName;
        const std::vector<std::pair<std::string_view, std::string_view>>& fields;
        std::vector<bool> matched = std::vector<bool>(fields.size(), false);
        // First in the order of the walk, not of the list; fields.size() means none.
        size_t wrong = fields.size();   // the first whose value does not fit
        const std::string_view* Value(const FieldPlace& p, size_t& at) {
            auto it = byName.find(PlaceName(p));
            if (it == byName.end()) return nullptr;
            at = it->second;
            matched[at] = true;
            return &fields[at].second;
        }
        void Fits(bool ok, size_t at) {
            if (!ok && wrong == fields.size()) wrong = at;
        }
        void operator()(const FieldPlace& p, int16_t& v) {
            size_t at;
            if (auto* x = Value(p, at)) Fits(ParseNumber(*x, v), at);
        }
        void operator()(const FieldPlace& p, int32_t& v) {
            size_t at;
            if (auto* x = Value(p, at)) Fits(ParseNumber(*x, v), at);
        }
        void operator()(const FieldPlace& p, float& v) {
            size_t at;
            const std::string_view* x = Value(p, at);
            if (!x) return;
            uint32_t bits = 0;
            bool ok = x->size() > 1 && (*x)[0] == 'f' && ParseNumber(x->substr(1), bits);
            // The number went to bits first, so a bad value leaves the field as it was.
            if (ok) std::memcpy(&v, &bits, 4);
            Fits(ok, at);
        }
        void operator()(const FieldPlace& p, char (&t)[kScriptLineMax + 1]) {
            size_t at;
            if (const std::string_view* x = Value(p, at)) Fits(SetText(*x, t), at);
        }
        static bool SetText(std::string_view value, char (&t)[kScriptLineMax + 1]) {
            if (value.size() % 2 || value.size() / 2 > kScriptLineMax) return false;
            char buf[kScriptLineMax + 1] = {0};
            for (size_t i = 0; i < value.size(); i += 2) {
                uint8_t b = 0;
                auto r = std::from_chars(value.data() + i, value.data() + i + 2, b, 16);
                // A pair such as "4g" stops after one digit and is refused, and so is "00", which
                // would end the text early.
                if (r.ec != std::errc() || r.ptr != value.data() + i + 2 || b == 0) return false;
                buf[i / 2] = static_cast<char>(b);
            }
            // Copied only once every pair has passed, and in full, so no bytes of an older, longer
            // text remain behind the new end.
            std::memcpy(t, buf, sizeof buf);
            return true;
        }
    } s{byName, fields};
    VisitWorld(target, s);
    size_t fault = s.wrong;
    // Runs only when every value fitted, so a bad value is reported before an unknown name. For A,
    // B, A the first A is unmatched too, but byName holds index 2 for it, so it is no fault.
    for (size_t i = 0; i < fields.size() && fault == fields.size(); ++i)
        if (!s.matched[i] && byName[fields[i].first] == i) fault = i;   // unknown
    if (fault == fields.size()) return true;
    if (bad) *bad = fields[fault].first;
    return false;
}

bool SetWorldField(World& target, std::string_view name, std::string_view value) {
    return SetWorldFields(target, {{name, value}}, nullptr);
}

} // namespace kv
