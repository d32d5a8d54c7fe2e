// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 27: the gate of the last boss. It stands closed over the top of the
// field while anything else lives in slots 1 to 31; then it bursts, the boss
// music starts, its halves slide apart over the boss's picture and sinking
// core, and it hands over to boss 133.
#include "play/enemy/kinds/kind27.h"

#include "base/files.h"
#include "base/menu.h"
#include "base/seam/platform.h"
#include "media/audio/audio.h"
#include "media/render/effects.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bosses/boss_core.h"
#include "play/enemy/explosions.h"
#include "play/enemy/kinds/kind_common.h"
#include "play/enemy/spawn.h"
#include "play/enemy/table.h"

namespace kv::kind27 {

namespace {

// Slot 0 is never looked at; the gate's own slot is, when it is not slot 0,
// and then keeps it closed for good.
bool AnyOtherSlotAlive() {
    for (int i = 1; i < kEnemySlots; ++i)
        if (world.Enemies[i].Life > 0) return true;
    return false;
}

} // namespace

int16_t Run(Enemy& e) {
    if (e.Y >= 20) e.Y = 20;
    else e.Y += 2;
    if (AnyOtherSlotAlive()) {
        BitBlt(Ksmap, e.X, e.Y, 333, 185, Pic(EnemySheet(27)), 0, 0, SRCCOPY);
        return -1;
    }
    if (e.Work[BurstLeft] > 0) {
        const int16_t b = e.Work[BurstLeft];
        if (b == 38) PlayEffectIfOn(Sfx::BossExplosion);
        if (b == 20 && Checked(Mnu::Music)) PlayMusic(StageFilePath("boss2.mid"));
        e.Work[BurstLeft] = Wrap16(b - 1);
        const double r1 = Rnd();
        const double r2 = Rnd();
        AddBomb(Wrap16(Int(r1 * 60) + 112), Wrap16(Int(r2 * 180) - 8), 0);
    } else {
        // The opening sound needs the gate exactly at x 0 as it starts to open.
        if (e.X == 0) PlayEffectIfOn(Sfx::SlideHum);
        e.X -= 3;
    }
    BitBlt(Ksmap, 86, 24, 160, 160, Pic(BossSheet(5)), 0, 0, SRCCOPY);
    BitBlt(Ksmap, e.X, e.Y, 166, 185, Pic(EnemySheet(27)), 0, 0, SRCCOPY);
    BitBlt(Ksmap, 167 - e.X, e.Y, 166, 185, Pic(EnemySheet(27)), 167, 0, SRCCOPY);

    // The core sinks one pixel on frames 0 and 4 of its turn until y 82;
    // DrawBossCore advances the same clock and draws the frame.
    const int16_t c = And(e.Work[CoreClock] + 1, 15);
    const int16_t f = Wrap16(IDiv(c, 2) * 32);
    if (e.Work[CoreY] < 82 && And(f, 127) == 0) e.Work[CoreY] = Wrap16(e.Work[CoreY] + 1);
    DrawBossCore(e, 150, e.Work[CoreY]);

    if (e.X < -166) {
        e.Life = 0;
        SpawnEnemy(133, 0, 0);
        PlayEffectIfOn(Sfx::HeavyBeam);
    }
    return -1;
}

namespace {

void Start(int16_t, int16_t, int16_t* wk) {
    wk[CoreClock] = 0;
    wk[CoreY] = 70;
    wk[BurstLeft] = 40;
}

} // namespace
constexpr KindDef kRow{.Kind = 27, .W = 0, .H = 1, .Life = 1, .FrameW = 333, .FrameH = 185,
                       .Start = Start, .Run = Run, .Sheet = EnemySheet(27)};

} // namespace kv::kind27
