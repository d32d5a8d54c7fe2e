// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/arith.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/world.h"

namespace kv {

World world;
Settings settings;
void Form_Resize() {
    for (auto& s : world.Stars) {
        // Two draws for each star, x before y, 40 in all. Another number or order of draws would
        // change the star positions that a given random sequence produces.
        double rx = Rnd();
        double ry = Rnd();
        s.X = Wrap16(Int(rx * kFieldW));
        s.Y = Wrap16(Int(ry * kFieldH));
    }
    switch (world.StageNo) {
    case 4: world.ScrollSpeed = 8; break;
    case 5: world.ScrollSpeed = -1; break;
    case 6: world.ScrollSpeed = -6; break;
    default: world.ScrollSpeed = 3; break;
    }
}

// Frees table entries by their marker field alone, leaving old values in the rest. StageNo must
// already be set, as Form_Resize() picks the scroll speed from it; Score, Shield and LoopCount are
// not touched.
void ResetWorld() {
    World& w = world;
    w.MyX = 150;
    w.MyY = 397;
    w.MyBank = 4;
    w.MyHit = 0;
    for (auto& b : w.Bombs) b.Frame = 9;
    w.BombNext = 0;
    for (auto& d : w.Dots) d.Life = 0;
    w.DotNext = 0;
    Form_Resize();
    for (auto& e : w.Entamas) e.Frame = -1;
    w.EasySkip = 0;
    for (auto& l : w.Lasers) l.State = 0;
    for (auto& e : w.Enemies) e.Life = 0;
    for (auto& m : w.Mytamas) m.Y = -16;
    w.ShotWait = 0;
    w.FocusTimer = 0;
    w.WaitTimer = 0;
    for (auto& s : w.SetnSlots) s.Text[0] = '\0';
    w.WarnTimer = 0;
    w.BossSlot = -1;
}

} // namespace kv
