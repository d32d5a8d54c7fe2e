// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy bullets: firing, aiming, and the per-frame move-draw-cull pass.
// Positions and velocities are pixels x 10000, so a bullet runs along an
// exact straight line on integer arithmetic once its velocity is set.
#include "play/enemy/bullets.h"

#include <cmath>

#include "base/arith.h"
#include "base/menu.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"

namespace kv {

namespace {

// The five bullet sheets, chrEntama(0..4).
constexpr int16_t kBulletSheets = 5;
static_assert(static_cast<int>(PicId::chrHibana) - static_cast<int>(PicId::chrEntama0) == kBulletSheets);

bool KnownSheet(int16_t sheet) { return sheet >= 0 && sheet < kBulletSheets; }

// Velocity component: the product is held in single precision before it is
// scaled, which is why a bullet fired straight up drifts left by 1/10000 px.
int32_t Velocity(double trig, float speed) {
    float v = static_cast<float>(trig * speed);
    return Int(static_cast<double>(v) * 10000.0);
}

} // namespace

void FireEntama(int16_t x, int16_t y, int16_t angle, float speed, int16_t sheet) {
    // The EASY toggle flips on every request, even one dropped below.
    int16_t t = world.EasySkip;
    world.EasySkip = Wrap16(1 - t);
    if (t == 1 && world.GameMode != FinalBlast && Checked(Mnu::Easy)) return;

    // Nothing is fired from the lowest 30 % of the playfield.
    if (!(y < kFieldH * 0.7)) return;

    double c = std::cos(angle * kDeg);
    double s = std::sin(angle * kDeg);

    Entama* e = nullptr;
    for (auto& rec : world.Entamas)
        if (rec.Frame == -1) { e = &rec; break; }
    if (!e) return;

    e->DX = Velocity(c, speed);
    e->DY = Velocity(s, speed);
    double rFrame = Rnd();
    e->Frame = Wrap16(Int(rFrame * 4));
    e->Sheet = sheet;
    // departs: unknown-bullet-sheet
    e->W = KnownSheet(sheet) ? PictureRow(EntamaSheet(sheet)).frameW : int16_t{0};
    e->H = KnownSheet(sheet) ? PictureRow(EntamaSheet(sheet)).frameH : int16_t{0};
    e->X = (x - e->W / 2) * 10000;
    e->Y = (y - e->H / 2) * 10000;
}

void FireRing(int16_t x, int16_t y, int16_t firstAngle, float speed, int16_t count, int16_t step, int16_t sheet) {
    int32_t a = firstAngle;
    for (int32_t i = 0; i < count; ++i) {
        FireEntama(x, y, Wrap16(a), speed, sheet);
        a = Wrap16(a + step);
        if (a > 360) a -= 360;   // exactly 360 is left as it is
    }
}

void FireAimed(int16_t x, int16_t y, int16_t angle, int16_t speed, int16_t spread, int16_t sheet) {
    double r1 = Rnd();
    double r2 = Rnd();
    float v = static_cast<float>(speed) + static_cast<float>(r2) * 2.0f - 1.0f;
    int16_t a = CInt16(angle + Int((r1 - 0.5) * spread));
    FireEntama(x, y, a, v, sheet);
}

int16_t AngleTo(int16_t x, int16_t y, int32_t tx, int32_t ty) {
    float dx = static_cast<float>(tx - x);
    float dy = static_cast<float>(ty - y);
    if (dx == 0) return dy < 0 ? -90 : 90;
    // The game's degree factor is a hair below pi/180, so an exact diagonal
    // lands just past the whole degree and rounds down: up-right gives -46.
    double ratio = static_cast<double>(dy) / static_cast<double>(dx);
    int32_t a = CInt(Int(std::atan(ratio) / kDeg));
    if (dx < 0) a += 180;
    return Wrap16(a);
}

int16_t AngleToPlayer(int16_t x, int16_t y) {
    return AngleTo(x, y, world.MyX + 15, world.MyY + 15);
}

void UpdateEntamas() {
    for (auto& e : world.Entamas) {
        if (e.Frame < 0) continue;
        e.X += e.DX;
        e.Y += e.DY;
        int32_t x = IDiv(e.X, 10000);
        int32_t y = IDiv(e.Y, 10000);
        if (KnownSheet(e.Sheet)) {
            const Picture& sheet = Pic(EntamaSheet(e.Sheet));
            if (settings.spflgEt) BitBlt(Ksmap, x, y, e.W, e.H, sheet, e.Frame * e.W, e.H, SRCAND);
            BitBlt(Ksmap, x, y, e.W, e.H, sheet, e.Frame * e.W, 0, SRCPAINT);
        }
        e.Frame = And(e.Frame + 1, 3);
        // Culled after drawing: a bullet is seen on the frame it leaves.
        if (x > kFieldW || x < -e.W || y < -e.H || y > kFieldH) e.Frame = -1;
    }
}

} // namespace kv
