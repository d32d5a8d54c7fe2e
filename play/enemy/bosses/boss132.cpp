// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 132: a fortress wall that slides in, fights with four parts, and opens
// up once they are gone.
#include "play/enemy/bosses/boss132.h"

#include "base/arith.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "play/enemy/bosses/boss_common.h"
#include "play/enemy/bullets.h"
#include "play/enemy/lasers.h"

namespace kv::boss132 {

namespace {

// Every part slot with no life counts as destroyed and fires on from its
// wreck, using the freed slot's last position and its PartCountdown as a
// countdown. A slot that never held a part counts too, firing from wherever
// its record last stood: that is how the fortress has always behaved.
void FirstPhase(Enemy& e) {
    int16_t n = 0;
    for (int i = 1; i <= 4; ++i) {
        Enemy& part = world.Enemies[i];
        if (part.Life != 0) continue;
        n = Wrap16(n + 1);
        const int16_t px = Wrap16(part.X + 20), py = Wrap16(part.Y + 30);
        int16_t d = Wrap16(part.Work[PartCountdown] - 1);
        if (d < 0) {
            const double r = Rnd();
            d = Wrap16(Int(r * 10) + 20);
            const int16_t a = AngleToPlayer(px, py);
            FireEntama(px, py, a, 9.5f, 1);
        }
        part.Work[PartCountdown] = d;
    }
    if (n == 4) e.Work[Phase] = 1;
    // The wall cannot be worn down while its parts fight, on any difficulty.
    e.Life = 900;
}

void SecondPhase(Enemy& e) {
    const int16_t d = Wrap16(Mod(e.Work[AttackCycle] + 1, 180));
    e.Work[AttackCycle] = d;
    if (d >= 10 && d <= 30) {
        if (Mod(d, 4) != 0) return;
        // Fans of 3 to 7 bullets centred on the ship, from two guns.
        const int16_t gy = Wrap16(e.Y + 120);
        const int16_t guns[2] = {Wrap16(e.X + 60), Wrap16(e.X + 196)};
        for (int16_t gx : guns) {
            const int16_t a = AngleToPlayer(gx, gy);
            FireRing(gx, gy, Wrap16(a - 2 * d + 8), 12.5f, Wrap16(d / 4), 16, 3);
        }
    } else if (d >= 60 && d <= 90) {
        // Tall bullets falling from a random wreck.
        const double r = Rnd();
        const int f = Int(r * 4) + 1;
        const Enemy& w = world.Enemies[f];
        FireAimed(Wrap16(w.X + 20), Wrap16(w.Y + 40), 90, 20, 10, 2);
    } else if (d >= 120) {
        // Two guns take turns, climbing the wall while the bullets speed up.
        const int16_t gx = Wrap16(e.X + (Mod(d, 2) == 0 ? 100 : 156));
        const int16_t gy = Wrap16(e.Y - 2 * d + 410);
        const int16_t a = AngleToPlayer(gx, gy);
        const double r = Rnd();
        const float speed = static_cast<float>(d) / 7.0f - 11.0f;
        FireEntama(gx, gy, CInt16(a + Int(r * 40) - 20), speed, 1);
    }
}

} // namespace

int16_t Run(Enemy& e) {
    if (e.Y < 0) e.Y = Wrap16(e.Y + 4);
    DrawBossSprite(kRow, e.X, e.Y);
    // It starts no lasers itself; this moves the ones the turrets start.
    UpdateLasersRightAngle();
    if (e.Work[Phase] == 0)
        FirstPhase(e);
    else
        SecondPhase(e);
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[Phase] = 0;
    wk[AttackCycle] = 0;
}

} // namespace
constexpr KindDef kRow{.Kind = 132, .W = 256, .H = 150, .Life = 900, .FrameW = 256, .FrameH = 200,
                        .Start = Start, .Run = Run, .Sheet = BossSheet(4), .OwnEntry = true, .EntryX = 38, .EntryY = -250};

} // namespace kv::boss132
