// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/world_json.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "base/program_state.h"
#include "base/world.h"
#include "base/world_fields.h"
#include "game/score.h"

namespace kv {
namespace {
// Builds JSON text by appending to `s`. The one flag `first` does for every depth: Open sets it,
// so the first item inside gets no comma, and Close clears it, since the container just closed is
// itself an item of its parent.
struct J {
    std::string s;
    bool first = true;
    // Keys go in unescaped, so they must be plain names; only Str escapes, and only its value.
    void Key(const char* k) { s += first ? "" : ","; first = false; s += '"'; s += k; s += "\":"; }
    void Num(const char* k, long long v) { Key(k); s += std::to_string(v); }
    // Nine significant digits are enough to read a finite float back exactly: 0.1f is written as
    // 0.100000001.
    void Flt(const char* k, float v) { Key(k); char b[32]; std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v)); s += b; }
    void Str(const char* k, const std::string& v) {
        Key(k);
        s += '"';
        for (unsigned char c : v) {
            if (c == '"' || c == '\\') { s += '\\'; s += static_cast<char>(c); }
            else if (c < 0x20) { char b[8]; std::snprintf(b, sizeof b, "\\u%04x", c); s += b; }
            else s += static_cast<char>(c);
        }
        s += '"';
    }
    // A null key opens the root or an element of an array; there the comma has to be written here,
    // as Key is not called.
    void Open(const char* k, char c) { if (k) Key(k); else { s += first ? "" : ","; } s += c; first = true; }
    void Close(char c) { s += c; first = false; }
    void Elem(long long v) { s += first ? "" : ","; first = false; s += std::to_string(v); }
};

// Writes the World's fields in the order VisitWorld walks them: the records
// of a group as an array of objects ("Enemies"), a group of one record as an
// object ("CurEnemy", "FrameStatics"), a field's indices as an array ("Work").
class WorldWriter {
public:
    explicit WorldWriter(J& j) : j_(j) {}
    // The last group has no following field to close it, so the destructor does.
    ~WorldWriter() { CloseGroup(); }

    // Within one record of a group, calls with the same field name and an index of 0 or more add
    // to one open array; a plain value first closes that array.
    template <typename T> void operator()(const FieldPlace& p, const T& value) {
        EnterGroup(p);
        // Text arrays must skip this branch at compile time: Elem takes a number.
        if constexpr (!std::is_array_v<T>) {
            if (p.fieldIndex >= 0) {
                if (!field_ || std::strcmp(field_, p.field) != 0) {
                    CloseFieldArray();
                    j_.Open(p.field, '[');
                    field_ = p.field;
                }
                j_.Elem(value);
                return;
            }
        }
        CloseFieldArray();
        Write(p.field, value);
    }

private:
    // Brings the open brackets in line with the field's place before it is written. Going from
    // record 0 to record 1 of "Enemies" writes "},{" and keeps the outer array open; another group
    // name closes everything first.
    void EnterGroup(const FieldPlace& p) {
        const bool same = group_ && std::strcmp(group_, p.group) == 0;
        if (same && p.groupIndex == groupIndex_) return;
        if (same) {
            // The next record of the same group.
            CloseFieldArray();
            j_.Close('}');
            j_.Open(nullptr, '{');
            groupIndex_ = p.groupIndex;
            return;
        }
        CloseGroup();
        if (p.group[0] == '\0') return;   // a field of the World itself
        // Only the pointer is kept, so the name must still be there at the next call and in the
        // destructor.
        group_ = p.group;
        groupIndex_ = p.groupIndex;
        if (p.groupIndex >= 0) {
            j_.Open(p.group, '[');
            j_.Open(nullptr, '{');
        } else {
            j_.Open(p.group, '{');
        }
    }
    void CloseFieldArray() {
        if (field_) j_.Close(']');
        field_ = nullptr;
    }
    // Closes from the inside out: the field's array, the record, then the array of records, which
    // EnterGroup opened only for an index of 0 or more.
    void CloseGroup() {
        CloseFieldArray();
        if (!group_) return;
        j_.Close('}');
        if (groupIndex_ >= 0) j_.Close(']');
        group_ = nullptr;
    }
    void Write(const char* k, int16_t v) { j_.Num(k, v); }
    void Write(const char* k, int32_t v) { j_.Num(k, v); }
    void Write(const char* k, float v) { j_.Flt(k, v); }
    // strnlen stops at N, so a text that fills its array with no terminator is not read past its
    // end.
    template <size_t N> void Write(const char* k, const char (&text)[N]) { j_.Str(k, std::string(text, strnlen(text, N))); }

    J& j_;
    const char* group_ = nullptr;
    int groupIndex_ = -1;
    const char* field_ = nullptr;
};

} // namespace

std::string WorldJson() {
    J j;
    j.Open(nullptr, '{');
    // Left out of VisitWorld (they do not count for replays), but part of the state.
    j.Num("FpsFrames", world.FpsFrames);
    j.Num("SoundOn", world.SoundOn);
    {
        // The inner scope matters: the writer's destructor closes the last group here, before
        // "Settings" opens; otherwise the settings would land inside that group.
        WorldWriter writer(j);
        VisitWorld(world, writer);
    }
    const Settings& s = settings;
    j.Open("Settings", '{');
    j.Num("flgJoystick", s.flgJoystick); j.Num("spflgEt", s.spflgEt); j.Num("spflgMt", s.spflgMt);
    j.Num("spflgBm", s.spflgBm); j.Num("spflgEn", s.spflgEn); j.Num("dsflgDots", s.dsflgDots);
    j.Num("dsflgStar", s.dsflgStar); j.Num("scrStars", s.scrStars); j.Num("flgDigest", s.flgDigest);
    j.Num("DigestStage", s.DigestStage); j.Num("HiScoreEasy", s.HiScoreEasy);
    j.Num("HiScoreNormal", s.HiScoreNormal); j.Num("HiScoreHard", s.HiScoreHard);
    j.Num("JoyLeftX", s.JoyLeftX); j.Num("JoyUpY", s.JoyUpY); j.Num("JoyRightX", s.JoyRightX);
    j.Num("JoyDownY", s.JoyDownY);
    // Kept where it has always been read, though it is run-time state.
    j.Str("MusicFile", programState.music.file);
    j.Close('}');
    j.Open("ScoreLine", '{');
    j.Str("lblShotmode", scoreLine.lblShotmode); j.Str("lblLevel", scoreLine.lblLevel);
    j.Str("lblPlus", scoreLine.lblPlus); j.Str("lblScore", scoreLine.lblScore);
    j.Close('}');
    j.Close('}');
    return j.s;
}

} // namespace kv
