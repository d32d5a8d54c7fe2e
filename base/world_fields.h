// SPDX-License-Identifier: GPL-3.0-or-later
// Every field of the World, one call each, in declaration order: the one list
// that the replay checksum and the replay's saved world both walk, so that
// neither can miss a field (and padding between fields never counts).
// What each field means, its unit and its free value stand beside it in base/world.h.
#pragma once
#include "base/world.h"

namespace kv {

// A field added to the World must be added to VisitWorld below (and this size
// brought up to date): the replay checksum and the saved world miss it otherwise.
static_assert(sizeof(World) == 5228, "World changed: add the new field to VisitWorld");

// A field's place: group and index for records in arrays ("Enemies", 3), the
// field's own name and an index for arrays inside a record ("Work", 2).
// Index -1 means "not an array".
struct FieldPlace {
    const char* group;
    int groupIndex;
    const char* field;
    int fieldIndex;
};

// Calls v(place, value) for every int16_t, int32_t and float field, and
// v(place, text) for each repeat slot's text (a char array). FpsFrames and
// SoundOn are left out: they change only the caption and what is heard, and
// the player may switch them while a replay plays.
template <class V> void VisitWorld(World& w, V&& v) {
    auto top = [&](const char* name, auto& value) { v(FieldPlace{"", -1, name, -1}, value); };
    // departs: checksum-leaves-switches
    top("StageNo", w.StageNo);
    top("Score", w.Score);
    top("SpawnCount", w.SpawnCount);
    top("KillCount", w.KillCount);
    top("GameMode", w.GameMode);
    top("WarnTimer", w.WarnTimer);
    top("ModeTimer", w.ModeTimer);
    top("ScriptFile", w.ScriptFile);
    top("WaitTimer", w.WaitTimer);
    top("MyX", w.MyX);
    top("MyY", w.MyY);
    top("MyBank", w.MyBank);
    top("Shield", w.Shield);
    top("MyHit", w.MyHit);
    for (int i = 0; i < 21; ++i) {
        Mytama& m = w.Mytamas[i];
        for (auto [n, f] : {std::pair{"X", &m.X}, {"Y", &m.Y}, {"DX", &m.DX}, {"DY", &m.DY}})
            v(FieldPlace{"Mytamas", i, n, -1}, *f);
    }
    top("ShotWait", w.ShotWait);
    top("FocusTimer", w.FocusTimer);
    auto enemy = [&](const char* group, int i, Enemy& e) {
        for (auto [n, f] : {std::pair{"X", &e.X}, {"Y", &e.Y}, {"W", &e.W}, {"H", &e.H}, {"Life", &e.Life}, {"Kind", &e.Kind}})
            v(FieldPlace{group, i, n, -1}, *f);
        for (int k = 0; k < 8; ++k) v(FieldPlace{group, i, "Work", k}, e.Work[k]);
    };
    for (int i = 0; i < 32; ++i) enemy("Enemies", i, w.Enemies[i]);
    enemy("CurEnemy", -1, w.CurEnemy);
    for (int i = 0; i < 4; ++i) {
        SetnSlot& s = w.SetnSlots[i];
        v(FieldPlace{"SetnSlots", i, "Text", -1}, s.Text);
        v(FieldPlace{"SetnSlots", i, "Count", -1}, s.Count);
        v(FieldPlace{"SetnSlots", i, "Delay", -1}, s.Delay);
    }
    top("BossSlot", w.BossSlot);
    top("BossLife", w.BossLife);
    for (int i = 0; i < 80; ++i) {
        Entama& e = w.Entamas[i];
        for (auto [n, f] : {std::pair{"X", &e.X}, {"Y", &e.Y}, {"DX", &e.DX}, {"DY", &e.DY}})
            v(FieldPlace{"Entamas", i, n, -1}, *f);
        for (auto [n, f] : {std::pair{"Frame", &e.Frame}, {"Sheet", &e.Sheet}, {"W", &e.W}, {"H", &e.H}})
            v(FieldPlace{"Entamas", i, n, -1}, *f);
    }
    top("EasySkip", w.EasySkip);
    top("LoopCount", w.LoopCount);
    for (int i = 0; i < 8; ++i) {
        Laser& l = w.Lasers[i];
        v(FieldPlace{"Lasers", i, "State", -1}, l.State);
        for (int k = 0; k < 6; ++k) v(FieldPlace{"Lasers", i, "TrailX", k}, l.TrailX[k]);
        for (int k = 0; k < 6; ++k) v(FieldPlace{"Lasers", i, "TrailY", k}, l.TrailY[k]);
        for (auto [n, f] : {std::pair{"X", &l.X}, {"Y", &l.Y}, {"VX", &l.VX}, {"VY", &l.VY}})
            v(FieldPlace{"Lasers", i, n, -1}, *f);
    }
    for (int i = 0; i < 32; ++i) {
        Bomb& b = w.Bombs[i];
        for (auto [n, f] : {std::pair{"X", &b.X}, {"Y", &b.Y}, {"Frame", &b.Frame}}) v(FieldPlace{"Bombs", i, n, -1}, *f);
    }
    top("BombNext", w.BombNext);
    for (int i = 0; i < 48; ++i) {
        Dot& d = w.Dots[i];
        for (auto [n, f] : {std::pair{"X", &d.X}, {"Y", &d.Y}, {"VX", &d.VX}, {"VY", &d.VY}, {"Life", &d.Life}})
            v(FieldPlace{"Dots", i, n, -1}, *f);
    }
    top("DotNext", w.DotNext);
    for (int i = 0; i < 20; ++i) {
        v(FieldPlace{"Stars", i, "X", -1}, w.Stars[i].X);
        v(FieldPlace{"Stars", i, "Y", -1}, w.Stars[i].Y);
    }
    top("ScrollSpeed", w.ScrollSpeed);
    FrameStaticsBlock& fs = w.FrameStatics;
    v(FieldPlace{"FrameStatics", -1, "HitRatio", -1}, fs.HitRatio);
    v(FieldPlace{"FrameStatics", -1, "ShieldBonus", -1}, fs.ShieldBonus);
    v(FieldPlace{"FrameStatics", -1, "ShotBonus", -1}, fs.ShotBonus);
    v(FieldPlace{"FrameStatics", -1, "TitleY", -1}, fs.TitleY);
}

} // namespace kv
