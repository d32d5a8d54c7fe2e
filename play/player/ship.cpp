// SPDX-License-Identifier: GPL-3.0-or-later
// The player's ship: movement, bank, volleys, hit flash and the dying countdown.
#include "play/player/ship.h"

#include "base/arith.h"
#include "base/menu.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/explosions.h"
#include "play/player/input.h"

namespace kv {
namespace {

int16_t Clamp16(int32_t v, int32_t lo, int32_t hi) { return Wrap16(v < lo ? lo : (v > hi ? hi : v)); }

int FreeShots() {
    int n = 0;
    for (const Mytama& m : world.Mytamas)
        if (m.Y == -16) ++n;
    return n;
}

void NarrowVolley() {
    World& w = world;
    AddMytama(0, -20, Wrap16(w.MyX - 8), Wrap16(w.MyY + 8));
    AddMytama(0, -20, w.MyX, w.MyY);
    AddMytama(0, -20, Wrap16(w.MyX + 8), Wrap16(w.MyY + 8));
}

void WideFan() {
    World& w = world;
    AddMytama(-6, -17, w.MyX, w.MyY);
    AddMytama(-3, -19, w.MyX, w.MyY);
    AddMytama(0, -20, w.MyX, w.MyY);
    AddMytama(3, -19, w.MyX, w.MyY);
    AddMytama(6, -17, w.MyX, w.MyY);
}

// Released buttons clear the wait between volleys, held ones count it
// down; a volley is due once it has run out with a button held.
bool VolleyDue(const Buttons& b) {
    World& w = world;
    if (b.Button1 == 0 && b.Button2 == 0) {
        w.ShotWait = 0;
        return false;
    }
    if (w.ShotWait != 0) {
        w.ShotWait -= 1;
        return false;
    }
    return true;
}

// The narrow volley takes 3 free slots, the wide fan 5; with fewer nothing
// is fired and the wait stays 0.
void Volley(bool narrow) {
    World& w = world;
    const int free = FreeShots();
    if (narrow) {
        if (free >= 3) {
            NarrowVolley();
            w.ShotWait = 1;
        }
    } else if (free >= 5) {
        WideFan();
        w.ShotWait = 2;
    }
}

int16_t BankColumn(int16_t bank) {
    if (bank <= 0) return 0;
    if (bank <= 3) return 32;
    if (bank <= 8) return 64;
    if (bank <= 11) return 96;
    return 128;
}

// The hit flash: a red burst while it is fresh, small explosions all through.
void HitFlash() {
    World& w = world;
    w.MyHit -= 1;
    if (w.MyHit > 8) {
        uint32_t kept = Ksmap.ForeColor;
        int32_t red = w.MyHit * 20 - 60;
        if (red > 255) red = 255;
        Ksmap.ForeColor = RGB(red, 0, 0);
        int16_t cx = Wrap16(w.MyX + 16), cy = Wrap16(w.MyY + 16);
        for (int i = 0; i < 80; ++i) {
            double r1 = Rnd();
            double r2 = Rnd();
            Line(Ksmap, cx + Int(r1 * 61) - 30, cy + Int(r2 * 61) - 30, cx, cy);
        }
        Ksmap.ForeColor = kept;
    }
    double r1 = Rnd();
    double r2 = Rnd();
    AddBomb(Wrap16(w.MyX + Int(r1 * 11) - 13), Wrap16(w.MyY + 16 + Int(r2 * 11) - 13), 0);
}

void Dying() {
    World& w = world;
    w.MyHit -= 1;
    double r = Rnd();
    if (w.MyHit > -30 && r < 0.4) PlayEffectIfOn(Sfx::HitCrackle);
}

} // namespace

bool ShipLost() { return world.MyHit < -50; }

void UpdatePlayer() {
    World& w = world;
    if (w.MyHit < 0) {
        Dying();
        return;
    }
    Direction d = ReadDirection();
    int32_t x = w.MyX + 8 * d.dx;
    int32_t y = w.MyY + 8 * d.dy;
    if (d.dx != 0) w.MyBank = Clamp16(w.MyBank + d.dx, 0, 12);
    else w.MyBank = Wrap16(w.MyBank + Sgn(6 - w.MyBank));
    // Limited after the bank step, so pushing against a wall still banks.
    w.MyX = Clamp16(x, 0, 301);
    w.MyY = Clamp16(y, 0, 429);
    int16_t sx = BankColumn(w.MyBank);
    BitBlt(Ksmap, w.MyX, w.MyY, 32, 32, Pic(PicId::chrMychr), sx, 32, SRCAND);
    BitBlt(Ksmap, w.MyX, w.MyY, 32, 32, Pic(PicId::chrMychr), sx, 0, SRCPAINT);
    if (Checked(Mnu::Auto)) AutoVolley();
    else ManualVolley();
    if (w.MyHit > 0) HitFlash();
}

void ManualVolley() {
    Buttons b = ReadButtons();
    if (VolleyDue(b)) Volley(b.Button2 != 0);
    // A tough enemy has no lasting effect on the pattern in manual mode.
    world.FocusTimer = 0;
}

void AutoVolley() {
    World& w = world;
    Buttons b = ReadButtons();
    if (b.Button1 == 0 && b.Button2 == 0) w.FocusTimer = 0;
    if (!VolleyDue(b)) return;
    const bool narrow = w.FocusTimer != 0;
    // The attempt counts even when too few slots are free to fire.
    if (narrow) w.FocusTimer -= 1;
    Volley(narrow);
}

void AddMytama(int16_t dx, int16_t dy, int16_t x, int16_t y) {
    for (Mytama& m : world.Mytamas) {
        if (m.Y != -16) continue;
        m.X = Wrap16(x + 12);
        m.Y = y;
        m.DX = dx;
        m.DY = dy;
        return;
    }
}

void UpdateMytamas() {
    for (Mytama& m : world.Mytamas) {
        if (m.Y < -15) continue;
        m.X = Wrap16(m.X + m.DX);
        m.Y = Wrap16(m.Y + m.DY);
        if (m.X < -8 || m.X > kFieldW || m.Y < -15) {
            m.Y = -16;
            continue;
        }
        if (settings.spflgMt != 0) BitBlt(Ksmap, m.X, m.Y, 8, 16, Pic(PicId::chrMytama), 0, 16, SRCAND);
        BitBlt(Ksmap, m.X, m.Y, 8, 16, Pic(PicId::chrMytama), 0, 0, SRCPAINT);
    }
}

} // namespace kv
