// Kind 130: descends, bobs and sweeps sideways; once both of its parts are
// gone it fires from its edges too.
// Work(0) vertical step -1/+1, Work(1) horizontal step -2/+2, Work(2) attack cycle 0..119.
#include "core/arith.h"
#include "enemy/bosses/boss_common.h"
#include "enemy/bosses/bosses.h"
#include "enemy/bullets.h"

namespace kv {

namespace {

int16_t I16(int32_t v) { return static_cast<int16_t>(v); }

void AimedFrom(int16_t px, int16_t py, float speed, int16_t sheet) {
    const int16_t a = AngleToPlayer(px, py);
    FireEntama(px, py, a, speed, sheet);
}

void Attack(int16_t x, int16_t y, int16_t e, int16_t f) {
    if (e >= 0 && e <= 5) {
        if (e % 2 == 0) FireEntama(I16(x + 100), I16(y + 180), 90, 16, 2);
    } else if (e >= 20 && e <= 59) {
        const int16_t px = I16(x + 100), py = I16(y + 90);
        if (f == 0) {
            const int16_t a = AngleToPlayer(px, py);
            FireRing(px, py, I16(a - 20), 11.5f, 3, 20, 0);
        } else if (f == 8) {
            const int16_t a = AngleToPlayer(px, py);
            FireRing(px, py, I16(a - 30), 11.5f, 4, 20, 0);
        }
    } else if (e >= 70 && e <= 109) {
        // A turning cross of four, the two guns taking turns.
        const int16_t gx = I16(e % 2 == 0 ? x + 70 : x + 130);
        FireRing(gx, I16(y + 90), I16(Mod(17 * (e - 60), 360)), 12, 4, 90, 1);
    }
}

} // namespace

int16_t Boss130() {
    Enemy& en = world.CurEnemy;
    int16_t x = en.X, y = en.Y;
    if (y <= 13) {
        y = I16(y + 3);   // 78 frames from -220 down to 14
        // The cycle starts from 0 whatever the slot held before.
        // departs: boss130-cycle-from-0
        en.Work[2] = 0;
    } else {
        const int16_t b = y >= 26 ? -1 : (y <= 14 ? 1 : en.Work[0]);
        en.Work[0] = b;
        const int16_t d = x > 333 - en.W ? -2 : (x < 0 ? 2 : en.Work[1]);
        x = I16(x + d);
        en.Work[1] = d;
        const int16_t e = I16(Mod(en.Work[2] + 1, 120));
        en.Work[2] = e;
        const int16_t f = And(e, 15);
        y = I16(y + b);
        Attack(x, y, e, f);
        // The parts the script sets right after the boss (slots 1 and 2):
        // once both are down, the edges fire as well.
        if (world.Enemies[1].Life == 0 && world.Enemies[2].Life == 0) {
            if (f == 0) AimedFrom(x, I16(y + 96), 12.5f, 4);
            if (f == 8) AimedFrom(I16(x + 199), I16(y + 96), 12.5f, 4);
        }
    }
    DrawBossSprite(2, x, y, 200, 212);
    en.X = x;
    en.Y = y;
    return -1;
}

} // namespace kv
