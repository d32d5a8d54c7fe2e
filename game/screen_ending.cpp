// SPDX-License-Identifier: GPL-3.0-or-later
// The ending: the story text rising from behind the first picture, the
// staff roll, and the ship shrinking into the distance with sparks flying out.
#include <cstdint>

#include "base/arith.h"
#include "base/playfield.h"
#include "base/rnd.h"
#include "base/world.h"
#include "game/screens.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"

namespace kv {
namespace {

struct RollLine { int16_t x, dy; const char* text; };

// Contributor lines are five spaces and the names: the parts and tools
// this game is made of and with.
constexpr RollLine kStaffRoll[] = {
    {120, 0, "STAFF"},
    {60, 30, "Programming"},
    {60, 50, "     Korvane project"},
    {60, 100, "Music Composer"},
    {60, 120, "     Korvane tune maker"},
    {60, 170, "Designer"},
    {60, 190, "     Korvane art maker"},
    {60, 210, "     Cairo and FreeType"},
    {60, 260, "Test player"},
    {60, 280, "     GoogleTest"},
    {60, 300, "     korvane-sim"},
    {60, 320, "     Qt, SDL2, FluidSynth"},
    {60, 340, "     and you"},
    {20, 390, "Thanks for your cooperations!"},
};

const char* const kCreditLine = "Made by Korvane project";

void MaskedSpark(int32_t x, int32_t y, int32_t c) {
    BitBlt(Ksmap, x, y, 24, 24, Pic(PicId::chrHibana), c, 24, SRCAND);
    BitBlt(Ksmap, x, y, 24, 24, Pic(PicId::chrHibana), c, 0, SRCPAINT);
}

// A spark somewhere on the closing picture.
void PlaceSpark(Entama& e) {
    double u1 = Rnd();
    e.X = (Int(u1 * 150) + 90) * 10000;
    double u2 = Rnd();
    e.Y = (Int(u2 * 150) + 255) * 10000;
}

void DrawStory(int16_t t) {
    int16_t y = Wrap16(320 - IDiv(2 * t, 3));
    PrintAt(90, y, "You defeated the");
    PrintAt(70, Wrap16(y + 30), "deadly huge fortress.");
    PrintAt(85, Wrap16(y + 60), "Your activity must");
    PrintAt(60, Wrap16(y + 90), "contribute to the peace");
    PrintAt(85, Wrap16(y + 120), "of whole galaxy...");
    BitBlt(Ksmap, 71, 50, 190, 32, Pic(PicId::picCongratu), 0, 0, SRCCOPY);
    // Drawn over the text: the lines still below y 320 stay hidden behind it.
    BitBlt(Ksmap, -IDiv(t, 12), 320, 360, 160, Pic(PicId::picEnd1), 0, 0, SRCCOPY);
    int32_t x2 = IDiv(t, 5) + 50, y2 = 380 - IDiv(t, 15);
    BitBlt(Ksmap, x2, y2, 150, 72, Pic(PicId::picEnd2), 0, 72, SRCAND);
    BitBlt(Ksmap, x2, y2, 150, 72, Pic(PicId::picEnd2), 0, 0, SRCPAINT);
}

void DrawStaffRoll(int16_t t) {
    int32_t y = 1410 - 3 * t;
    for (const RollLine& l : kStaffRoll) PrintAt(l.x, Wrap16(y + l.dy), l.text);
}

void DrawClosing(int16_t t) {
    World& w = world;
    if (t == 621) {
        for (Entama& e : w.Entamas) {
            PlaceSpark(e);
            double u3 = Rnd();
            e.Frame = Wrap16(Int(u3 * 40));
        }
    }
    double z = t < 681 ? 1.0 : 20.0 / (t - 660);
    if (t < 800) PaintPicture(Ksmap, Pic(PicId::picEnd3), 166 - 80 * z, 330 + 30 * z, 160 * z, 72 * z, 0, 0, 160, 72, SRCCOPY);
    for (Entama& e : w.Entamas) {
        // Each spark flies 5% further from the point the ship vanishes into.
        e.X += IDiv(e.X - 1660000, 20);
        e.Y += IDiv(e.Y - 3300000, 20);
        int32_t x = IDiv(e.X, 10000) - 12, y = IDiv(e.Y, 10000) - 12;
        MaskedSpark(x, y, IDiv(e.Frame, 5) * 24);
        e.Frame = Wrap16(e.Frame - 1);
        // A new spark starts as the smallest frame and grows as it flies out.
        if (e.Frame < 0 || x < -24 || x > kFieldW || y > kFieldH || y < 180) {
            PlaceSpark(e);
            e.Frame = 39;
        }
    }
    PrintAt(70, 70, kCreditLine);
}

} // namespace

void DrawEnding(int16_t t) {
    if (t >= 1 && t <= 309) DrawStory(t);
    else if (t >= 310 && t <= 620) DrawStaffRoll(t);
    else if (t >= 621) DrawClosing(t);
}

} // namespace kv
