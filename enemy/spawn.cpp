// Spawning: the lowest free slot gets its kind's size, life and start words.
// This catalogue is the one place where all 36 kinds' start state is fixed.
#include "enemy/spawn.h"

#include "core/arith.h"
#include "core/menu.h"
#include "core/rnd.h"
#include "core/trace.h"
#include "core/world.h"
#include "enemy/bullets.h"

namespace kv {
namespace {

struct Size { int16_t W, H, Life; };

constexpr Size kOrdinary[30] = {
    {32, 32, 1},     {32, 32, 2},    {32, 48, 2},    {56, 70, 8},     {128, 73, 24},   // 0-4
    {48, 92, 10},    {32, 32, 1},    {128, 142, 48}, {32, 32, 3},     {40, 47, 2},     // 5-9
    {144, 136, 64},  {24, 50, 1},    {144, 143, 128}, {32, 32, 12},   {0, 1, 1},       // 10-14
    {32, 32, 16},    {32, 56, 32},   {52, 183, 128}, {64, 64, 12},    {0, 1, 96},      // 15-19
    {56, 66, 12},    {0, 32, 2},     {40, 39, 6},    {72, 77, 200},   {0, 93, 24},     // 20-24
    {40, 62, 100},   {96, 55, 16},   {0, 1, 1},      {32, 44, 160},   {172, 100, 480}, // 25-29
};

struct BossEntry { int16_t W, H, Life, X, Y; };

// The bosses ignore the requested point and come in from their own.
constexpr BossEntry kBosses[6] = {
    {11, 10, 480, 161, 100},    // 128 grows to 176 x 160 in its behaviour
    {160, 200, 700, 86, -232},  // 129
    {200, 140, 700, 66, -220},  // 130
    {0, 130, 800, 38, 30},      // 131 takes its width later
    {256, 150, 900, 38, -250},  // 132
    {160, 160, 1200, 86, 24},   // 133
};

// R(n): a whole number 0 .. n - 1.
int16_t R(int n) {
    double r = Rnd();
    return static_cast<int16_t>(Int(r * n));
}
// S: -1 or +1.
int16_t S() {
    double r = Rnd();
    return static_cast<int16_t>(Int(r * 2) * 2 - 1);
}

// The start words of a kind, Work(0) first, each draw in its own statement;
// words an entry does not name keep what the slot held before.
void WriteStartWords(int16_t kind, int16_t x, int16_t y, int16_t* wk) {
    const World& w = world;
    const int16_t x0 = w.Enemies[0].X, y0 = w.Enemies[0].Y;   // slot 0, in use or not
    switch (kind) {
    case 0: wk[0] = S(); wk[1] = R(8); wk[2] = 0; break;
    case 1: wk[0] = R(9) - 4; wk[1] = 4; wk[2] = R(10) + 18; break;
    case 2: wk[0] = R(8); wk[1] = R(10) + 5; wk[2] = S(); break;
    case 3: wk[0] = R(8); wk[1] = R(10) + 5; wk[2] = R(5) - 2; wk[3] = S(); break;
    case 4: wk[0] = Sat16(x + 6 * S()); wk[1] = 0; wk[2] = R(64); break;
    case 5: wk[0] = R(8); wk[1] = R(10) + 20; wk[2] = S(); break;
    case 6: wk[0] = AngleToPlayer(x, y); wk[1] = 0; break;
    case 7: wk[0] = R(8) - 8; break;
    case 8: wk[0] = -R(6) - 6; wk[1] = R(17) - 8; wk[2] = -R(4) - 6; wk[3] = S(); wk[4] = R(8); break;
    case 9: wk[0] = R(4) + 4; break;
    case 10: wk[0] = 9; wk[1] = 0; break;
    case 11: wk[0] = R(8); wk[1] = R(3) + 5; wk[2] = S(); break;
    case 12: {
        wk[1] = 400;
        // The catalogue leaves the battleship's sideways speed open; it starts
        // at 2 or 3 either way, so it never hangs motionless in its column.
        // departs: kind12-sideways
        const int16_t speed = static_cast<int16_t>(R(2) + 2);
        const int16_t dir = S();
        wk[0] = static_cast<int16_t>(speed * dir);
        break;
    }
    case 13: wk[0] = 0; wk[1] = x0; wk[2] = y0; break;
    case 14: wk[0] = 0; wk[1] = 0; break;
    case 15: wk[0] = R(16); wk[1] = x0; wk[2] = y0; break;
    case 16: wk[0] = R(16); wk[1] = x0; wk[2] = y0; break;
    case 17: wk[0] = R(20) + 20; wk[1] = x0; wk[2] = y0; wk[3] = 0; break;
    case 18: wk[0] = R(8); wk[1] = S(); wk[2] = 0; wk[3] = 0; wk[4] = R(10) + 15; break;
    case 19: wk[0] = 9; wk[1] = 0; break;
    case 20: wk[0] = R(8); wk[1] = S(); wk[2] = R(10) + 5; break;
    case 21: wk[0] = 8; wk[3] = R(5) + 10; break;
    case 22: wk[0] = R(8) + 20; wk[1] = S(); wk[2] = 0; break;
    case 23: wk[0] = x <= 0 ? 108 : -52; wk[1] = R(20) + 30; break;
    case 24: wk[0] = 5; wk[1] = R(10); wk[2] = R(360); break;
    case 25: wk[0] = 30; wk[1] = x0; wk[2] = y0; break;
    case 26: wk[0] = 0; wk[1] = R(5) + 3; break;
    case 27: wk[0] = 0; wk[1] = 70; wk[2] = 40; break;
    case 28: wk[0] = 0; wk[1] = 0; break;
    case 29: wk[0] = R(2) * 4 - 2; wk[1] = 0; break;
    case 128: wk[0] = 0; wk[1] = S(); wk[2] = 0; break;
    case 129: wk[0] = 50; wk[1] = 0; wk[2] = S(); wk[3] = 215; break;
    case 130: wk[0] = 1; wk[1] = R(2) * 4 - 2; break;
    case 131: wk[0] = 0; wk[1] = 102; wk[2] = 0; wk[3] = 0; break;
    case 132: wk[0] = 0; wk[1] = 0; break;
    case 133: wk[0] = 0; wk[1] = 0; wk[2] = 0; wk[3] = 0; break;
    default: break;   // outside the catalogue: no words
    }
}

} // namespace

void SpawnEnemy(int16_t kind, int16_t x, int16_t y) {
    World& w = world;
    int n = 0;
    // A slot is free when its Life is not above 0 (the table runs only those above).
    // departs: spawn-life-free
    while (n < 32 && w.Enemies[n].Life > 0) ++n;
    if (n == 32) return;   // table full: dropped, not counted
    Enemy& e = w.Enemies[n];

    int16_t ew = 0, eh = 0, life = 0;
    WriteStartWords(kind, x, y, e.Work);
    if (kind >= 0 && kind < 30) {
        ew = kOrdinary[kind].W;
        eh = kOrdinary[kind].H;
        life = kOrdinary[kind].Life;
    } else if (kind >= 128 && kind < 134) {
        const BossEntry& b = kBosses[kind - 128];
        ew = b.W;
        eh = b.H;
        life = b.Life;
        x = b.X;
        y = b.Y;
        w.BossSlot = static_cast<int16_t>(n);
    }
    if (Checked(Mnu::Hard)) life = static_cast<int16_t>(Int(life * 1.5));   // 1 stays 1, 3 becomes 4

    e.Kind = kind;
    e.X = x;
    e.Y = y;
    e.Life = life;
    e.H = eh;
    e.W = ew;
    // Also a later enemy in the slot of a fallen boss becomes the meter's full scale.
    if (n == w.BossSlot) w.BossLife = life;
    // Kind 14 is not counted in the hit ratio; everything else that found a slot is.
    if (kind != 14) w.SpawnCount = Sat16(w.SpawnCount + 1);
    if (tracer) tracer->Spawn(n, kind, x, y, life);
}

} // namespace kv
