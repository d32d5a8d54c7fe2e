#include "platform/headless/world_json.h"

#include "core/score.h"
#include "core/world.h"

namespace kv {
namespace {
struct J {
    std::string s;
    bool first = true;
    void Key(const char* k) { s += first ? "" : ","; first = false; s += '"'; s += k; s += "\":"; }
    void Num(const char* k, long long v) { Key(k); s += std::to_string(v); }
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
    void Open(const char* k, char c) { if (k) Key(k); else { s += first ? "" : ","; } s += c; first = true; }
    void Close(char c) { s += c; first = false; }
    template <typename T> void Arr(const char* k, const T* a, int n) {
        Open(k, '[');
        for (int i = 0; i < n; ++i) { s += i ? "," : ""; s += std::to_string(a[i]); }
        Close(']');
    }
};

void EnemyJson(J& j, const char* k, const Enemy& e) {
    j.Open(k, '{');
    j.Num("X", e.X); j.Num("Y", e.Y); j.Num("W", e.W); j.Num("H", e.H);
    j.Num("Life", e.Life); j.Num("Kind", e.Kind); j.Arr("Work", e.Work, 8);
    j.Close('}');
}
} // namespace

std::string WorldJson() {
    const World& w = world;
    J j;
    j.Open(nullptr, '{');
    j.Num("FpsFrames", w.FpsFrames); j.Num("SoundOn", w.SoundOn); j.Num("StageNo", w.StageNo);
    j.Num("Score", w.Score); j.Num("SpawnCount", w.SpawnCount); j.Num("KillCount", w.KillCount);
    j.Num("GameMode", w.GameMode); j.Num("WarnTimer", w.WarnTimer); j.Num("ModeTimer", w.ModeTimer);
    j.Num("ScriptFile", w.ScriptFile); j.Num("WaitTimer", w.WaitTimer); j.Num("MyX", w.MyX);
    j.Num("MyY", w.MyY); j.Num("MyBank", w.MyBank); j.Num("Shield", w.Shield); j.Num("MyHit", w.MyHit);
    j.Open("Mytamas", '[');
    for (const auto& m : w.Mytamas) {
        j.Open(nullptr, '{'); j.Num("X", m.X); j.Num("Y", m.Y); j.Num("DX", m.DX); j.Num("DY", m.DY); j.Close('}');
    }
    j.Close(']');
    j.Num("ShotWait", w.ShotWait); j.Num("FocusTimer", w.FocusTimer);
    j.Open("Enemies", '[');
    for (const auto& e : w.Enemies) EnemyJson(j, nullptr, e);
    j.Close(']');
    EnemyJson(j, "CurEnemy", w.CurEnemy);
    j.Open("SetnSlots", '[');
    for (const auto& s : w.SetnSlots) {
        j.Open(nullptr, '{'); j.Str("Text", s.Text); j.Num("Count", s.Count); j.Num("Delay", s.Delay); j.Close('}');
    }
    j.Close(']');
    j.Num("BossSlot", w.BossSlot); j.Num("BossLife", w.BossLife);
    j.Open("Entamas", '[');
    for (const auto& e : w.Entamas) {
        j.Open(nullptr, '{');
        j.Num("X", e.X); j.Num("Y", e.Y); j.Num("DX", e.DX); j.Num("DY", e.DY);
        j.Num("Frame", e.Frame); j.Num("Sheet", e.Sheet); j.Num("W", e.W); j.Num("H", e.H);
        j.Close('}');
    }
    j.Close(']');
    j.Num("EasySkip", w.EasySkip); j.Num("LoopCount", w.LoopCount);
    j.Open("Lasers", '[');
    for (const auto& l : w.Lasers) {
        j.Open(nullptr, '{');
        j.Num("State", l.State); j.Arr("TrailX", l.TrailX, 6); j.Arr("TrailY", l.TrailY, 6);
        j.Flt("X", l.X); j.Flt("Y", l.Y); j.Flt("VX", l.VX); j.Flt("VY", l.VY);
        j.Close('}');
    }
    j.Close(']');
    j.Open("Bombs", '[');
    for (const auto& b : w.Bombs) { j.Open(nullptr, '{'); j.Num("X", b.X); j.Num("Y", b.Y); j.Num("Frame", b.Frame); j.Close('}'); }
    j.Close(']');
    j.Num("BombNext", w.BombNext);
    j.Open("Dots", '[');
    for (const auto& d : w.Dots) {
        j.Open(nullptr, '{'); j.Num("X", d.X); j.Num("Y", d.Y); j.Num("VX", d.VX); j.Num("VY", d.VY); j.Num("Life", d.Life); j.Close('}');
    }
    j.Close(']');
    j.Num("DotNext", w.DotNext);
    j.Open("Stars", '[');
    for (const auto& s : w.Stars) { j.Open(nullptr, '{'); j.Num("X", s.X); j.Num("Y", s.Y); j.Close('}'); }
    j.Close(']');
    j.Num("ScrollSpeed", w.ScrollSpeed);
    j.Open("FrameStatics", '{');
    j.Num("HitRatio", w.FrameStatics.HitRatio); j.Num("ShieldBonus", w.FrameStatics.ShieldBonus);
    j.Num("ShotBonus", w.FrameStatics.ShotBonus); j.Num("TitleY", w.FrameStatics.TitleY);
    j.Close('}');
    const Settings& s = settings;
    j.Open("Settings", '{');
    j.Num("flgJoystick", s.flgJoystick); j.Num("spflgEt", s.spflgEt); j.Num("spflgMt", s.spflgMt);
    j.Num("spflgBm", s.spflgBm); j.Num("spflgEn", s.spflgEn); j.Num("dsflgDots", s.dsflgDots);
    j.Num("dsflgStar", s.dsflgStar); j.Num("scrStars", s.scrStars); j.Num("flgDigest", s.flgDigest);
    j.Num("DigestStage", s.DigestStage); j.Num("HiScoreEasy", s.HiScoreEasy);
    j.Num("HiScoreNormal", s.HiScoreNormal); j.Num("HiScoreHard", s.HiScoreHard);
    j.Num("JoyLeftX", s.JoyLeftX); j.Num("JoyUpY", s.JoyUpY); j.Num("JoyRightX", s.JoyRightX);
    j.Num("JoyDownY", s.JoyDownY);
    j.Str("MusicFile", s.MusicFile);
    j.Close('}');
    j.Open("ScoreLine", '{');
    j.Str("lblShotmode", scoreLine.lblShotmode); j.Str("lblLevel", scoreLine.lblLevel);
    j.Str("lblPlus", scoreLine.lblPlus); j.Str("lblScore", scoreLine.lblScore);
    j.Close('}');
    j.Close('}');
    return j.s;
}

} // namespace kv
