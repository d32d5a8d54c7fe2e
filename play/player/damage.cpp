// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/player/damage.h"

#include "base/arith.h"
#include "base/playfield.h"
#include "base/trace.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"

namespace kv {

// Takes hits off the shield and redraws its meter from what is left.
void DrawShieldMeter() {
    Cls(MeterWindow);
    int16_t shield = world.Shield;
    if (shield <= 0) return;
    // Shield 100 gives x 0 and the full 120 pixels; 50 gives 60; 1 gives 118.
    int32_t x = (600 - 6 * shield) / 5;
    // The bar empties from its left end.
    BitBlt(MeterWindow, x, 0, 120 - x, 12, Pic(PicId::picMeterBar), x, 0, SRCCOPY);
}

void DamageShip(const ShipHit& hit) {
    World& w = world;
    // May fall below 0, which ShipDestruction acts on once MyHit is 16.
    w.Shield = Wrap16(w.Shield - hit.damage);
    DrawShieldMeter();
    w.MyHit = hit.hitTimer;
    if (hit.reportBeforeSound && tracer) tracer->Hit(w.Shield);
    PlayEffectIfOn(Sfx::HitCrackle);
    if (!hit.reportBeforeSound && tracer) tracer->Hit(w.Shield);
    // WHITENESS ignores the source, so Ksmap can stand as its own.
    if (hit.flash) BitBlt(Ksmap, 0, 0, kFieldW, kFieldH, Ksmap, 0, 0, WHITENESS);
}

} // namespace kv
