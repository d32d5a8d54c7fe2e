// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/autopilot.h"

#include <cstdlib>

#include "base/world.h"

namespace kv {
namespace {

// An enemy that shots can wear down now: a core guarded by anything else in
// slots 1 to 31, and the wall boss before its parts are gone, take no damage.
bool Vulnerable(int slot) {
    const World& w = world;
    const Enemy& e = w.Enemies[slot];
    if (e.Kind == 28) {
        for (int i = 1; i < 32; ++i)
            if (w.Enemies[i].Life > 0 && w.Enemies[i].Kind != 28) return false;
    }
    if (e.Kind == 132 && e.Work[0] == 0) return false;
    return true;
}

} // namespace

// Holds fire and steers under the nearest enemy that shots can reach: one
// that is hittable, above the ship and at least partly on the playfield,
// preferring one that can be worn down. Dodges nothing: bullets, beams and
// lasers are ignored. With nothing to aim at it drifts back to the middle.
void Autopilot(HeadlessPlatform& p) {
    const World& w = world;
    int cx = w.MyX + 16;
    int best = -1, bestDist = 1 << 30;
    bool bestVulnerable = false;
    for (int i = 0; i < 32; ++i) {
        const Enemy& e = w.Enemies[i];
        if (e.Life <= 0 || e.W <= 0) continue;
        if (e.Y + e.H < 0 || e.Y > w.MyY - 8 || e.X + e.W < 4 || e.X > 328) continue;
        // The target column is the middle of the part of the box on the playfield.
        int l = e.X < 0 ? 0 : e.X, r = e.X + e.W > 332 ? 332 : e.X + e.W;
        int ex = (l + r) / 2;
        int d = std::abs(ex - cx);
        bool v = Vulnerable(i);
        if ((v && !bestVulnerable) || (v == bestVulnerable && d < bestDist)) {
            bestDist = d;
            best = ex;
            bestVulnerable = v;
        }
    }
    if (best < 0) best = 166;
    p.PressKey(Key::Z, true);
    p.PressKey(Key::Left, best < cx - 4);
    p.PressKey(Key::Right, best > cx + 4);
}

} // namespace kv
