// SPDX-License-Identifier: GPL-3.0-or-later
// The screens: captions, the title, the maker's logo, the ending pictures, the splash.
#include "models.h"

namespace art {
namespace {

// Chrome lettering: a sky-to-ground gradient with a bright horizon, a dark rim
// and an optional glow around it.
struct Chrome {
    // Lettering puts top at 0, mid at 0.47, low at 0.53 and bottom at 1 of the text height. The
    // jump from mid to low takes 6% of that height, which makes the horizon look sharp. rim
    // colours the outline.
    C top, mid, low, bottom, rim;
};
const Chrome kSilver = {{0.55, 0.75, 1.0}, {0.97, 0.98, 1.0}, {0.35, 0.38, 0.55}, {0.85, 0.88, 1.0}, {0.05, 0.06, 0.2}};
const Chrome kGold = {{1.0, 0.95, 0.6}, {1.0, 0.75, 0.15}, {0.65, 0.3, 0.02}, {1.0, 0.85, 0.4}, {0.2, 0.06, 0.0}};
const Chrome kFire = {{1.0, 1.0, 0.7}, {1.0, 0.6, 0.1}, {0.8, 0.1, 0.05}, {1.0, 0.45, 0.1}, {0.25, 0.0, 0.0}};
const Chrome kAqua = {{0.8, 1.0, 0.9}, {0.3, 0.95, 0.6}, {0.0, 0.45, 0.4}, {0.5, 1.0, 0.8}, {0.0, 0.12, 0.1}};

// The box given is the outer limit: pad shrinks it on all four sides to leave room for the rim and
// the glow. With rim 1.6 and a glow, pad is 1.6 + 1.92 = 3.52, so a 28 x 46 box leaves 20.96 x
// 38.96 for the text. With glowA 0 the pad is the rim alone.
void Lettering(cairo_t* cr, Face f, double x, double y, double w, double h, const char* text, double slant,
               const Chrome& c, double rim = 1.6, C glow = C{}, double glowA = 0) {
    double pad = rim + (glowA > 0 ? rim * 1.2 : 0);
    x += pad;
    y += pad;
    w -= 2 * pad;
    h -= 2 * pad;
    TextFit(cr, f, x, y, w, h, text, slant);
    // cairo_stroke and cairo_clip consume the current path, so a copy is kept to lay down the same
    // letters again without refitting the text. The copy belongs to this function and is destroyed
    // at its end.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (glowA > 0) {
        Src(cr, glow, glowA);
        // A stroke is centred on the outline, so half of this width falls outside: pad 3.52 gives
        // a width of 8.04 and a reach of 4.02. The glow goes down first so that the rim and the
        // fill cover its inner part.
        cairo_set_line_width(cr, pad * 2 + 1);
        cairo_stroke_preserve(cr);
    }
    Src(cr, c.rim);
    cairo_set_line_width(cr, rim * 2);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    FillGradient(cr, 0, y, 0, y + h, {{0.0, c.top}, {0.47, c.mid}, {0.53, c.low}, {1.0, c.bottom}});
    // a bright bevel on the top-left edges of every stroke
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    cairo_translate(cr, 0.7, 0.7);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    Stroke(cr, C{1, 1, 1}, 0.8, 0.55);
    cairo_path_destroy(path);
}

Pic Caption(kv::PicId id, Face f, const char* text, double slant, const Chrome& c, double rim, C glow = C{},
            double glowA = 0) {
    // The text box is the whole picture, with its size taken from the picture table, so a changed
    // row refits the caption by itself. The painter copies c but holds text only as a pointer,
    // which suits the string literals passed in AddScreens.
    const int w = kv::PictureRow(id).w, h = kv::PictureRow(id).h;
    return Opaque(id, [=](cairo_t* cr) { Lettering(cr, f, 0, 0, w, h, text, slant, c, rim, glow, glowA); });
}

Pic Numbers() {
    return Opaque(kv::PicId::picNumber, [](cairo_t* cr) {
        // Each digit has a cell 32 pixels wide with 2 pixels free on both sides: digit 3 gets the
        // box from x 66 to 94 inside the cell from 64 to 96. The one-character string works only
        // while n stays below 10.
        for (int n = 1; n <= 6; ++n) {
            char s[2] = {static_cast<char>('0' + n), 0};
            // digits stand on the bottom row, like the word STAGE beside them
            Lettering(cr, Face::SansItalic, (n - 1) * 32 + 2, 2, 28, 46, s, 0.15, kSilver, 1.6,
                      C{0.2, 0.4, 1.0}, 0.5);
        }
    });
}

Pic Warn() {
    return Opaque(kv::PicId::picWarn, [](cairo_t* cr) {
        Hazard(cr, 0, 0, 160, 6, 5);
        Hazard(cr, 0, 39, 160, 6, 5);
        Lettering(cr, Face::Sans, 2, 7, 156, 31, "WARNING", 0.12, kFire, 1.5, C{1, 0.1, 0.0}, 0.55);
    });
}

Pic Over() {
    return Opaque(kv::PicId::picOver, [](cairo_t* cr) {
        auto plate = [&] { RoundRect(cr, 0.5, 0.5, 127, 63, 6); };
        Bevel(cr, plate, Hex(0x8c8c94), 0, 0, 128, 64, 1.6, 0.5);
        // RoundRect takes a width and a height, Bevel the far corner: 6 + 116 = 122 and 6 + 52 =
        // 58. Keep the two in step when resizing the well.
        auto well = [&] { RoundRect(cr, 6, 6, 116, 52, 4); };
        Bevel(cr, well, Hex(0x6c6c74), 6, 6, 122, 58, -1.2, 0.3);
        const Chrome dark = {{0.2, 0.22, 0.3}, {0.05, 0.05, 0.1}, {0.35, 0.05, 0.05}, {0.7, 0.1, 0.1}, {0.95, 0.95, 1.0}};
        Lettering(cr, Face::Sans, 12, 8, 104, 24, "GAME", 0.1, dark, 1.2);
        Lettering(cr, Face::Sans, 12, 32, 104, 24, "OVER", 0.1, dark, 1.2);
        for (double x : {4.0, 124.0})
            for (double y : {4.0, 60.0}) Lamp(cr, x, y, 1.3, Hex(0xc8c8d0));
    });
}

Pic Title() {
    return Opaque(kv::PicId::picTitle, [](cairo_t* cr) {
        // a streak of light behind the word, then the word itself
        Poly(cr, {4, 86, 252, 80, 252, 84, 4, 92});
        // Alpha rises from 0 at the left edge to 0.9 in the middle and falls back to 0, so the
        // streak's blunt ends hardly show.
        FillGradient(cr, 0, 0, 256, 0,
                     {{0, {0.1, 0.3, 1.0}, 0},
                      {0.5, {0.5, 0.8, 1.0}, 0.9},
                      {1, {0.1, 0.3, 1.0}, 0}});
        Lettering(cr, Face::SansItalic, 4, 14, 248, 70, "Korvane", 0.18, kSilver, 2.2, C{0.15, 0.35, 1.0}, 0.7);
        Lettering(cr, Face::Gothic, 54, 96, 148, 18, "SPACE  SHOOTING", 0.0, kGold, 1.0);
        Glow(cr, 230, 24, 8, C{0.7, 0.85, 1.0}, 1);
        // A four-pointed star around (230, 24): the tips lie 14 pixels from the centre and the
        // corners between them 1 pixel off on each axis, which makes the rays thin.
        Poly(cr, {230, 10, 231, 23, 244, 24, 231, 25, 230, 38, 229, 25, 216, 24, 229, 23});
        Src(cr, C{1, 1, 1});
        cairo_fill(cr);
    }, Look{false, false, true});
}

Pic Orlen() {
    return Opaque(kv::PicId::picOrlen, [](cairo_t* cr) {
        // the project's emblem: a K in a diamond, then its name
        Poly(cr, {16, 2, 30, 16, 16, 30, 2, 16});
        FillLit(cr, Hex(0xe08a20), 2, 2, 30, 30, 0.9);
        Poly(cr, {16, 2, 30, 16, 16, 30, 2, 16});
        Stroke(cr, Hex(0xffe0a0), 1);
        Src(cr, C{0.15, 0.05, 0});
        // TextFit just adds the letter's outline to the path; cairo_fill paints it with the source
        // set above. The 12 x 14 box is centred on (16, 16), the middle of the diamond.
        TextFit(cr, Face::Sans, 10, 9, 12, 14, "K");
        cairo_fill(cr);
        Lettering(cr, Face::Gothic, 34, 3, 138, 17, "KORVANE", 0.0, kGold, 1.0);
        Lettering(cr, Face::Gothic, 34, 20, 138, 10, "P R O J E C T", 0.0, kSilver, 0.8);
    });
}

Pic Congratu() {
    return Opaque(kv::PicId::picCongratu, [](cairo_t* cr) {
        Lettering(cr, Face::Script, 2, 1, 186, 30, "Congratulations", 0.0, kGold, 1.2, C{1, 0.5, 0.1}, 0.5);
    });
}

Pic End1() {
    return Opaque(kv::PicId::picEnd1, [](cairo_t* cr) {
        // deep space above a blue planet's rim, a sun rising over it
        cairo_rectangle(cr, 0, 0, 360, 160);
        FillGradient(cr, 0, 0, 0, 160, {{0, {0.01, 0.01, 0.05}}, {1, {0.05, 0.06, 0.2}}});
        StarField(cr, 360, 110, 70, 3, 1.0);
        Glow(cr, 250, 86, 90, C{0.3, 0.5, 1.0}, 0.5);
        // the planet
        Field(cr, 360, 160, [](double x, double y, float o[4]) {
            // A circle this large shows as a shallow arc: its top is at y 620 - 540 = 80 for x
            // 180, and it drops to about y 111 at the left and right edges.
            double cx = 180, cy = 620, r = 540;
            double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 6) return;
            if (d > r) {   // the air glowing at the rim
                // k falls from 1 at the rim to 0 six pixels out. Colour and alpha are both scaled
                // by it, so the sample is premultiplied: 3 pixels out k is 0.5 and o becomes
                // 0.175, 0.325, 0.5, 0.5.
                double k = 1 - (d - r) / 6;
                o[0] = static_cast<float>(0.35 * k);
                o[1] = static_cast<float>(0.65 * k);
                o[2] = static_cast<float>(1.0 * k);
                o[3] = static_cast<float>(k);
                return;
            }
            // The noise runs three times faster in y than in x, which stretches the clouds
            // sideways. n picks land or sea at 0.56 and also shades the chosen colour; clouds
            // start where their own noise passes 0.5.
            double n = Fbm(x * 0.02 + y * 0.01, y * 0.06, 5, 5);
            double cloud = std::clamp((Fbm(x * 0.03, y * 0.09, 9, 4) - 0.5) * 3, 0.0, 1.0);
            C sea = Mix(Hex(0x0a2a6a), Hex(0x2a6ac0), n);
            C land = Mix(Hex(0x3a6a30), Hex(0xa89060), n);
            C c = n > 0.56 ? land : sea;
            c = Mix(c, C{0.95, 0.97, 1.0}, cloud * 0.85);
            // lit from the sun at the upper right, darker towards the left
            double lit = std::clamp(0.35 + (x - 60) / 360.0, 0.15, 1.0);
            double rim = std::clamp((r - d) / 40.0, 0.0, 1.0);
            // lit grows from about 0.18 at x 0 to 1 at x 294 and stays there. rim is 0 at the edge
            // and 1 from 40 pixels inwards, so the blue of the air gives way to the lit surface
            // over that distance.
            c = Mix(C{0.4, 0.7, 1.0}, Mul(c, lit), rim);
            o[0] = static_cast<float>(c.r);
            o[1] = static_cast<float>(c.g);
            o[2] = static_cast<float>(c.b);
            o[3] = 1;
        });
        // sunrise on the rim
        Glow(cr, 300, 84, 40, C{1, 0.95, 0.75}, 0.55);
        Glow(cr, 300, 84, 16, C{1, 1, 0.92}, 1);
        cairo_move_to(cr, 220, 82);
        cairo_line_to(cr, 360, 82);
        Stroke(cr, C{1, 0.95, 0.8}, 1.2, 0.8);
    }, Look{false, false, true});
}

Pic End2() {
    // a station drifting away: a ring on a truss, solar wings out to both sides
    return MaskedSheet(kv::PicId::picEnd2, [](cairo_t* cr, int) {
        C steel = Hex(0x9aa0b4), panel = Hex(0x2a4aa0), gold = Hex(0xd0a040);
        for (int s : {-1, 1}) {
            double x0 = s < 0 ? 4 : 100, x1 = s < 0 ? 50 : 146;
            cairo_move_to(cr, 50, 36);
            cairo_line_to(cr, 100, 36);
            Stroke(cr, steel, 2);
            auto wing = [&] { cairo_rectangle(cr, x0, 26, x1 - x0, 20); };
            Bevel(cr, wing, panel, x0, 26, x1, 46, 1.0, 0.8);
            for (double x = x0 + 6; x < x1; x += 7) PanelLine(cr, x, 27, x, 45, panel);
            PanelLine(cr, x0 + 1, 36, x1 - 1, 36, panel);
        }
        // The inner circle runs the other way round, so under cairo's default winding rule the two
        // cancel and the middle of the ring stays open.
        cairo_arc(cr, 75, 36, 26, 0, 2 * kPi);
        cairo_arc_negative(cr, 75, 36, 18, 2 * kPi, 0);
        FillLit(cr, steel, 49, 10, 101, 62, 0.8);
        for (int k = 0; k < 8; ++k) {
            double a = Rad(k * 45 + 10);
            Lamp(cr, 75 + std::cos(a) * 22, 36 + std::sin(a) * 22, 1.4, C{1, 0.9, 0.4});
        }
        Sphere(cr, 75, 36, 10, gold);
        Glow(cr, 75, 36, 3, C{1, 1, 0.9}, 1);
    });
}

Pic End3() {
    // the player's ship seen large, flying to the right, rolled so that we see its back;
    // the ending copies its upper 160 x 72 straight, so the mask row painted below is
    // stored but never used: the picture counts as a plain one
    Pic pic = MaskedSheet(kv::PicId::picEnd3, [](cairo_t* cr, int) {
        M3 rot = RotZ(90) * RotY(-60);
        cairo_save(cr);
        cairo_translate(cr, 84, 36);
        cairo_scale(cr, 4.6, 4.6);
        for (const V3& e : kShipEngines) {
            // The offset is added before the rotation, so the glow keeps its place on the ship if
            // rot is changed. It is painted before the mesh, which then lies on top.
            V3 q = Project(e + V3{0, 1.2, 0}, rot, 0, 0);
            Glow(cr, q.x, q.y, 2.6, C{0.3, 0.75, 1.0}, 0.95);
        }
        DrawMesh(cr, PlayerShip(), rot, 0, 0);
        cairo_restore(cr);
    }, Look{true, true, false, 0.1});
    pic.masked = false;
    pic.frameW = 0;
    return pic;
}

Pic Splash() {
    return Opaque(kv::PicId::picSplash, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 256, 128);
        FillGradient(cr, 0, 0, 0, 128, {{0, {0.01, 0.02, 0.08}}, {1, {0.08, 0.1, 0.3}}});
        StarField(cr, 256, 128, 60, 21, 1.0);
        Glow(cr, 200, 150, 110, C{0.25, 0.45, 1.0}, 0.6);
        cairo_save(cr);
        cairo_translate(cr, 196, 70);
        cairo_rotate(cr, Rad(28));
        cairo_scale(cr, 2.4, 2.4);
        for (const V3& e : kShipEngines) {
            V3 q = Project(e, RotY(-20), 0, 0);
            // Here the 3 units are added after projection, in the drawing's own y; the 28 degree
            // turn set in cairo then tilts the glow along with the ship.
            Glow(cr, q.x, q.y + 3, 5, C{0.3, 0.75, 1.0}, 0.95);
        }
        DrawMesh(cr, PlayerShip(), RotY(-20), 0, 0);
        // Needed before the lettering, whose boxes are in plain picture pixels.
        cairo_restore(cr);
        Lettering(cr, Face::SansItalic, 6, 10, 170, 50, "Korvane", 0.18, kSilver, 1.8, C{0.15, 0.35, 1.0}, 0.7);
        Lettering(cr, Face::Gothic, 10, 66, 110, 14, "SPACE SHOOTING", 0.0, kGold, 0.9);
        Lettering(cr, Face::Gothic, 10, 108, 120, 12, "KORVANE PROJECT", 0.0, kAqua, 0.8);
    }, Look{false, false, true});
}

} // namespace

void AddScreens(std::vector<Pic>& out) {
    out.push_back(Title());
    out.push_back(Orlen());
    out.push_back(Caption(kv::PicId::picStage, Face::SansItalic, "STAGE", 0.15, kSilver, 1.5, C{0.2, 0.4, 1.0}, 0.5));
    out.push_back(Numbers());
    out.push_back(Caption(kv::PicId::picReady, Face::SansItalic, "READY", 0.15, kGold, 1.5, C{1, 0.5, 0.1}, 0.5));
    out.push_back(Caption(kv::PicId::picClear, Face::SansItalic, "CLEAR", 0.15, kAqua, 2.0, C{0.1, 0.8, 0.5}, 0.5));
    out.push_back(Caption(kv::PicId::picPaused, Face::Sans, "PAUSED", 0.0, kSilver, 1.2));
    out.push_back(Warn());
    out.push_back(Over());
    out.push_back(Congratu());
    out.push_back(End1());
    out.push_back(End2());
    out.push_back(End3());
    out.push_back(Splash());
}

} // namespace art
