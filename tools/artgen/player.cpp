// SPDX-License-Identifier: GPL-3.0-or-later
// The player's side: ship, shot, background star, the meters and the icon.
#include "models.h"

namespace art {

// Builds the fighter as a mesh and paints it along with its shot, a star, the two meter pictures
// and the program's icon. ShipFrame is shared by the sprite sheet and the icon: it turns the model
// by a bank angle, puts a glow at each of these engine points and draws the ship over them. The
// sheet pictures go through MaskedSheet or Opaque, which reduce them to palette indices, and
// AddPlayerPictures appends them in a fixed order. WriteIcon skips that step and saves full colour
// to a PNG.
const V3 kShipEngines[2] = {{-3.6, 13.2, 0.2}, {3.6, 13.2, 0.2}};

Mesh PlayerShip() {
    Mesh m;
    // fuselage, nose at the top
    m.Append(Hull({{-14.5, 0, 0, 0}, {-10, 2.0, 1.8, 1.0}, {-4, 3.0, 2.8, 1.6}, {4, 3.4, 2.6, 1.8}, {12.5, 2.6, 1.6, 1.4}},
                  kShipWhite, Darken(kShipBlue, 0.3), 0.8));
    // canopy
    m.Append(Hull({{-9, 0, 1.8, 0}, {-6.5, 1.3, 3.4, 0}, {-2.5, 1.5, 3.6, 0}, {0, 0.6, 3.0, 0}},
                  kShipGlass, kShipGlass, 1.0));
    // delta wings with cut tips, and their blue leading edges
    std::vector<std::pair<double, double>> wing = {{2.5, -4}, {13.2, 6.5}, {13.2, 10.5}, {9, 10.5}, {3, 9.5}};
    Mesh w = Plate(wing, 0.2, 1.0, kShipBlue, 0.5);
    m.Append(w);
    // Only the right wing is outlined; the left is its mirror image, so a change to the outline
    // keeps the ship symmetrical.
    m.Append(w.Mirrored());
    std::vector<std::pair<double, double>> stripe = {{3.2, -2.5}, {11, 5.3}, {11, 6.6}, {3.2, -0.6}};
    // Set higher than the wing (0.75 against 0.2), which is nearer the viewer, so the stripe lies
    // on top.
    Mesh s = Plate(stripe, 0.75, 0.2, kShipWhite, 0.6);
    m.Append(s);
    m.Append(s.Mirrored());
    // twin engines under the wing roots, and small tail fins
    for (int side : {-1, 1}) {
        // The offset of 3.6 is repeated in kShipEngines, whose points lie just behind the tube's
        // end at 12.8; move both together or the glow leaves the engine.
        m.Append(Tube({side * 3.6, 3, 0.3}, {side * 3.6, 12.8, 0.3}, 1.7, 6, Hex(0x8a96b0), 0.6));
        m.AddLit({{side * 3.6 - 1.2, 13.0, 0.9}, {side * 3.6 + 1.2, 13.0, 0.9}, {side * 3.6 + 1.2, 13.0, -0.5},
                  {side * 3.6 - 1.2, 13.0, -0.5}},
                 C{0.6, 0.95, 1.0});
        std::vector<std::pair<double, double>> fin = {{side * 1.2, 7}, {side * 1.2, 12}, {side * 2.2, 13}};
        m.Append(Plate(fin, 2.4, 0.8, kShipBlue, 0.5));
    }
    return m;
}

void StarField(cairo_t* cr, double w, double h, int n, int seed, double big) {
    for (int i = 0; i < n; ++i) {
        // Positions come from Noise, so a seed gives the same sky each time. The seeds from seed
        // to seed + 3 are used, so fields meant to differ should be at least 4 apart.
        double x = Noise(i * 7.31, 0.5, seed) * w, y = Noise(0.5, i * 5.77, seed + 1) * h;
        double k = Noise(i * 3.1, i * 1.7, seed + 2);
        // Squaring k keeps big stars rare: with big = 1.2, k = 0.5 gives 0.65 and k = 1 gives
        // 1.55.
        double r = 0.35 + k * k * big;
        C c = Mix(C{0.7, 0.8, 1.0}, C{1.0, 0.95, 0.8}, Noise(i * 1.3, 2.5, seed + 3));
        Glow(cr, x, y, r * 2.2, c, 0.35 + 0.65 * k);
        Glow(cr, x, y, r * 0.6, C{1, 1, 1}, 0.5 + 0.5 * k);
    }
}

namespace {

void ShipFrame(cairo_t* cr, double bank, double cx, double cy) {
    M3 rot = RotY(bank);
    for (const V3& e : kShipEngines) {
        // Uses the same turn and centre as the mesh below, so the glow follows the engines as the
        // ship banks.
        V3 p = Project(e, rot, cx, cy);
        // Drawn before the ship, so the hull hides the part of the glow that reaches up over the
        // engine's end.
        Glow(cr, p.x, p.y + 1.6, 2.6, C{0.3, 0.75, 1.0}, 0.95);
    }
    DrawMesh(cr, PlayerShip(), rot, cx, cy);
}

Pic Ship() {
    // full left, left, level, right, full right
    const double bank[5] = {-44, -22, 0, 22, 44};
    // The frame number indexes bank directly, so the picture's row may have no more than five
    // frames.
    return MaskedSheet(kv::PicId::chrMychr, [&](cairo_t* cr, int f) { ShipFrame(cr, bank[f], 16, 16); },
                       Look{true, true, false, 0.1});
}

Pic Shot() {
    return MaskedSheet(
        kv::PicId::chrMytama,
        [](cairo_t* cr, int) {
            // a bolt of blue light with a white-hot core
            RoundRect(cr, 1.2, 0.5, 5.6, 15.0, 2.8);
            // The ramp runs over y 0 to 16 whatever the shape: solid down to 11.2, then fading,
            // with about a tenth of the alpha left where the bolt ends at 15.5.
            FillGradient(cr, 0, 0, 0, 16,
                         {{0, {0.5, 0.8, 1}, 1},
                          {0.7, {0.15, 0.45, 1}, 1},
                          {1, {0.1, 0.25, 0.8}, 0.0}});
            RoundRect(cr, 2.7, 1.3, 2.6, 12.5, 1.3);
            // The core starts to fade earlier, at y 9.6, so the tail turns blue before it
            // vanishes.
            FillGradient(cr, 0, 0, 0, 16, {{0, {1, 1, 1}, 1}, {0.6, {0.8, 0.95, 1}, 1}, {1, {0.5, 0.8, 1}, 0}});
        },
        Look{false, true, false, 0.12});
}

Pic Star() {
    return Opaque(kv::PicId::chrStar, [](cairo_t* cr) {
        // a short streak, brightest low down (the stars mostly fall)
        const double k[8] = {0.22, 0.32, 0.45, 0.58, 0.72, 0.88, 1.0, 0.7};
        for (int y = 0; y < 8; ++y) {
            C c = Mix(C{0.35, 0.45, 0.75}, C{0.95, 0.97, 1.0}, k[y]);
            // k counts twice, in the mix and in the brightness: the top row at 0.22 is dimmed to
            // about 0.49, the row at 1.0 not at all.
            Src(cr, Mul(c, 0.35 + 0.65 * k[y]));
            cairo_rectangle(cr, 0, y, 2, 1);
            cairo_fill(cr);
        }
    });
}

Pic MeterBar() {
    return Opaque(kv::PicId::picMeterBar, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 120, 12);
        FillGradient(cr, 0, 0, 120, 0, {{0, {0.0, 0.55, 0.45}}, {1, {0.35, 0.95, 0.35}}});
        // lit from above: bright top rows, dark bottom rows
        cairo_rectangle(cr, 0, 0, 120, 12);
        // Laid over the colour as a veil: white fades out by y 7.2, then black grows to 0.55 at
        // the bottom.
        FillGradient(cr, 0, 0, 0, 12,
                     {{0, {1, 1, 1}, 0.75},
                      {0.3, {1, 1, 1}, 0.15},
                      {0.6, {0, 0, 0}, 0.0},
                      {1, {0, 0, 0}, 0.55}});
        // cells
        for (int x = 5; x < 120; x += 6) {
            // One dark column every 6 pixels, from 5 to 119, leaves twenty cells of 5 pixels.
            Src(cr, C{0, 0.12, 0.08}, 0.7);
            cairo_rectangle(cr, x, 1, 1, 10);
            cairo_fill(cr);
        }
    });
}

Pic MeterWaku() {
    return Opaque(kv::PicId::picMeterWaku, [](cairo_t* cr) {
        C steel = Hex(0x8c94ac);
        cairo_rectangle(cr, 0, 0, 128, 20);
        FillLit(cr, steel, 0, 0, 128, 20, 0.5);
        // bevel: light top-left edge, dark bottom-right edge
        Src(cr, Lighten(steel, 0.6));
        cairo_rectangle(cr, 0, 0, 128, 1);
        cairo_rectangle(cr, 0, 0, 1, 20);
        cairo_fill(cr);
        // Painted after the light edges, so the dark ones win the two corners where they meet, top
        // right and bottom left.
        Src(cr, Darken(steel, 0.6));
        cairo_rectangle(cr, 0, 19, 128, 1);
        cairo_rectangle(cr, 127, 0, 1, 20);
        cairo_fill(cr);
        // the well the bar lies in: dark, shaded the other way
        Src(cr, Darken(steel, 0.65));
        cairo_rectangle(cr, 3, 3, 122, 14);
        cairo_fill(cr);
        Src(cr, Lighten(steel, 0.4));
        cairo_rectangle(cr, 3, 17, 122, 1);
        cairo_rectangle(cr, 125, 3, 1, 15);
        cairo_fill(cr);
        Src(cr, C{0.05, 0.04, 0.07});
        // Has the size of the bar picture, 120 by 12, which leaves a border of 4 pixels on each
        // side.
        cairo_rectangle(cr, 4, 4, 120, 12);
        cairo_fill(cr);
        for (double x : {1.5, 126.5}) Lamp(cr, x, 10, 0.9, C{1, 0.3, 0.2});
    });
}

} // namespace

void AddPlayerPictures(std::vector<Pic>& out) {
    out.push_back(Ship());
    out.push_back(Shot());
    out.push_back(Star());
    out.push_back(MeterBar());
    out.push_back(MeterWaku());
}

void WriteIcon(const std::string& path, int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    // All positions below are in a 48-unit square; a size of 96 doubles them.
    double k = size / 48.0;
    cairo_scale(cr, k, k);
    // a night-blue badge with stars, the fighter climbing across it
    cairo_pattern_t* p = cairo_pattern_create_radial(18, 16, 2, 24, 24, 24);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.18, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.02, 0.03, 0.10);
    RoundRect(cr, 1, 1, 46, 46, 9);
    cairo_set_source(cr, p);
    // The path is kept because the border stroke below runs along the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Src(cr, C{0.45, 0.6, 0.95});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke used up the outline, so it is laid again as a clip that keeps stars inside the
    // badge; the restore lifts it before the ship is drawn.
    RoundRect(cr, 1, 1, 46, 46, 9);
    cairo_clip(cr);
    StarField(cr, 48, 48, 30, 7, 0.35);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 24, 25);
    cairo_scale(cr, 1.3, 1.3);
    // Centred on (0, 0) because the translate has already moved the origin; the scale then
    // enlarges the ship about its own middle.
    ShipFrame(cr, 18, 0, 0);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

} // namespace art
