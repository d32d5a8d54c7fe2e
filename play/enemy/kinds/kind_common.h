// SPDX-License-Identifier: GPL-3.0-or-later
// Small words the ordinary kinds share, so each behaviour reads like its rule.
#pragma once
#include <cstdint>

#include "base/arith.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bullets.h"
#include "play/enemy/catalogue.h"

namespace kv {

// Spin step of a frame index 0..7: D = +1 turns it back by one, D = -1 forward.
inline void SpinStep(int16_t& frame, int16_t dir) {
    frame = And(frame + And(dir, 2) - 1, 7);
}

// Countdown timer: lowers it by one and says whether it ran below 0; the
// caller then reloads it, so a value n fires after n + 1 frames.
inline bool CountdownDue(int16_t& timer) {
    timer = Wrap16(timer - 1);
    return timer < 0;
}

// Aim from a point and fire one bullet from that same point.
inline void FireAtPlayer(int16_t x, int16_t y, float speed, int16_t sheet) {
    const int16_t a = AngleToPlayer(x, y);
    FireEntama(x, y, a, speed, sheet);
}

// A rider's words holding slot 0's X and Y as the rider last saw them.
enum RiderWord : int { CarrierX = 1, CarrierY = 2 };

// A rider's start: slot 0's place as it is now, whether slot 0 is in use or not.
inline void BoardCarrier(int16_t* wk) {
    wk[CarrierX] = world.Enemies[0].X;
    wk[CarrierY] = world.Enemies[0].Y;
}

// A rider (e) keeps its place on whatever enemy holds slot 0: it moves by
// that slot's displacement since the last frame (not to an absolute place, so
// a new occupant of slot 0 makes it jump). False, and no move, once slot 0 is free.
inline bool RideCarrier(Enemy& e) {
    const Enemy& c = world.Enemies[0];
    if (c.Life <= 0) return false;
    e.X = Wrap16(e.X + c.X - e.Work[CarrierX]);
    e.Y = Wrap16(e.Y + c.Y - e.Work[CarrierY]);
    e.Work[CarrierX] = c.X;
    e.Work[CarrierY] = c.Y;
    return true;
}

// A kind that draws itself: the frame of its row's size at x offset fx of its
// sheet, mask then image, at e's place. The mask is drawn whatever spflgEn says.
inline void DrawSelf(const Enemy& e, const KindDef& kind, int16_t fx) {
    const int16_t w = kind.FrameW, h = kind.FrameH;
    const Picture& sheet = Pic(kind.Sheet);
    BitBlt(Ksmap, e.X, e.Y, w, h, sheet, fx, h, SRCAND);
    BitBlt(Ksmap, e.X, e.Y, w, h, sheet, fx, 0, SRCPAINT);
}

} // namespace kv
