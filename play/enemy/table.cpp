// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy table: the boss meter, then every live slot run by its kind,
// culled or drawn, and stored back.
#include "play/enemy/table.h"

#include "base/arith.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/catalogue.h"

namespace kv {
namespace {

// Behaviours tests put in a kind's place; none in play, and no part of the
// program's state.
Behaviour standIns[kKindLimit] = {};

void DrawBossMeter() {
    World& w = world;
    if (w.BossSlot < 0 || w.BossSlot >= kEnemySlots) return;
    BitBlt(Ksmap, 200, 8, 128, 20, Pic(PicId::picMeterWaku), 0, 0, SRCCOPY);
    int16_t a = w.Enemies[w.BossSlot].Life;
    // A boss always has its BossLife; only a slot revived by other code could lack one.
    // departs: boss-meter-no-life
    if (a <= 0 || w.BossLife <= 0) return;
    int32_t b = CInt(120 - Int(static_cast<double>(a) / w.BossLife * 120));
    BitBlt(Ksmap, 204 + b, 12, 120 - b, 12, Pic(PicId::picMeterBar), b, 0, SRCCOPY);
}

} // namespace

Behaviour BehaviourOf(int kind) {
    if (kind >= 0 && kind < kKindLimit && standIns[kind]) return standIns[kind];
    const KindDef* def = KindOf(kind);
    return def ? def->Run : nullptr;
}

void OverrideBehaviour(int kind, Behaviour b) {
    if (kind >= 0 && kind < kKindLimit) standIns[kind] = b;
}

void GiveEveryKindItsOwnBehaviour() {
    for (Behaviour& b : standIns) b = nullptr;
}

void UpdateEnemies() {
    World& w = world;
    DrawBossMeter();
    for (Enemy& slot : w.Enemies) {
        w.CurEnemy = slot;
        if (w.CurEnemy.Life > 0) {
            // Size and sheet as they were before the behaviour, position after it.
            const int32_t ew = w.CurEnemy.W, eh = w.CurEnemy.H;
            const int16_t k = w.CurEnemy.Kind;
            Behaviour run = BehaviourOf(k);
            // Only other code can give a live slot a kind without a behaviour;
            // such a slot is left alone, neither drawn nor culled.
            // departs: no-behaviour-slot
            int16_t f = run ? run(w.CurEnemy) : -1;
            if (f >= 0) {
                const int32_t x = w.CurEnemy.X, y = w.CurEnemy.Y;
                if (x > 365 || x + ew < -32 || y + eh < -32 || y > 493) {
                    w.CurEnemy.Life = 0;   // gone off the field: no score, no explosion
                } else if (const KindDef* def = KindOf(k)) {
                    const Picture& sheet = Pic(def->Sheet);
                    if (settings.spflgEn != 0) BitBlt(Ksmap, x, y, ew, eh, sheet, f, eh, SRCAND);
                    BitBlt(Ksmap, x, y, ew, eh, sheet, f, 0, SRCPAINT);
                }
            }
        }
        slot = w.CurEnemy;   // also for free slots
    }
}

} // namespace kv
