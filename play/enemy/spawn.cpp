// SPDX-License-Identifier: GPL-3.0-or-later
// Spawning: the lowest free slot gets its kind's size, life and start words
// from the kind's catalogue row.
#include "play/enemy/spawn.h"

#include "base/arith.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/trace.h"
#include "base/world.h"
#include "play/enemy/catalogue.h"
#include "play/enemy/table.h"

namespace kv {

void SpawnEnemy(int16_t kind, int16_t x, int16_t y) {
    World& w = world;
    int n = 0;
    // A slot is free when its Life is not above 0 (the table runs only those above).
    // departs: spawn-life-free
    while (n < kEnemySlots && w.Enemies[n].Life > 0) ++n;
    if (n == kEnemySlots) return;   // table full: dropped, not counted
    Enemy& e = w.Enemies[n];

    // Outside the catalogue: no words, no size, no life.
    int16_t ew = 0, eh = 0, life = 0;
    if (const KindDef* def = KindOf(kind)) {
        def->Start(x, y, e.Work);
        ew = def->W;
        eh = def->H;
        life = def->Life;
        if (def->OwnEntry) {
            x = def->EntryX;
            y = def->EntryY;
            w.BossSlot = Wrap16(n);
        }
    }
    if (Checked(Mnu::Hard)) life = Wrap16(Int(life * 1.5));   // 1 stays 1, 3 becomes 4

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
