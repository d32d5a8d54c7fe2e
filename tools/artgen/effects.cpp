// SPDX-License-Identifier: GPL-3.0-or-later
// Explosions, sparks and the enemy bullets: procedural fire and light.
#include "art.h"

#include <algorithm>

namespace art {
namespace {

// Fire colour by heat: white-hot, yellow, orange, red, then soot.
void FireColour(double h, float out[4]) {
    struct Stop {
        double h;
        C c;
    };
    // Stops must rise in h and span 0 to 1. The search below starts at the second stop and divides
    // by the gap to the one before, so two equal heats would divide by zero.
    static const Stop ramp[] = {{0.0, {0.16, 0.08, 0.06}}, {0.22, {0.55, 0.08, 0.02}}, {0.42, {0.95, 0.32, 0.04}},
                                {0.62, {1.0, 0.62, 0.1}},  {0.82, {1.0, 0.9, 0.35}},   {1.0, {1.0, 1.0, 0.9}}};
    // Bomb passes heats above 1. Clamping lets them end on the last, near-white stop instead of
    // running off the ramp.
    h = std::clamp(h, 0.0, 1.0);
    C c = ramp[0].c;
    for (size_t i = 1; i < std::size(ramp); ++i)
        if (h <= ramp[i].h) {
            // Position within the segment: h = 0.52 lies between 0.42 and 0.62, so t = 0.5 and the
            // colour is halfway between those two stops.
            double t = (h - ramp[i - 1].h) / (ramp[i].h - ramp[i - 1].h);
            c = Mix(ramp[i - 1].c, ramp[i].c, t);
            break;
        }
    out[0] = static_cast<float>(c.r);
    out[1] = static_cast<float>(c.g);
    out[2] = static_cast<float>(c.b);
    out[3] = 1;
}

Pic Bomb() {
    return MaskedSheet(
        kv::PicId::chrBomb,
        [](cairo_t* cr, int f) {
            // The three tables are indexed directly by frame, so the sheet may have at most eight
            // frames. The ball grows while it cools and turns to smoke.
            const double radius[8] = {9, 14, 18, 20.5, 21.5, 22.5, 23, 23};
            const double heat[8] = {1.9, 1.55, 1.25, 1.0, 0.78, 0.55, 0.36, 0.22};
            const double smoke[8] = {0, 0, 0.1, 0.25, 0.45, 0.65, 0.8, 0.9};
            double R = radius[f];
            Field(cr, 48, 48, [&](double x, double y, float o[4]) {
                double dx = x - 24, dy = y - 24;
                // Distance from the centre as a fraction of this frame's radius, so 1 is the
                // nominal edge at any size.
                double d = std::sqrt(dx * dx + dy * dy) / R;
                // billows: noise that drifts outwards with the frames
                double n = Fbm(x * 0.13 + f * 0.37, y * 0.13 - f * 0.29, 11, 4);
                // Positive inside the fire, zero at its edge. Noise of 0.5 leaves the edge alone;
                // at d = 1 in frame 0, n = 0.7 gives 0.18, so the fire bulges past the radius
                // there. Frames from 5 on swell by a further 0.05 each.
                double body = 1.0 + 0.05 * std::max(0, f - 4) - d + (n - 0.5) * 0.9;
                if (body <= 0) return;
                // the late frames hollow out into a ring of thinning smoke
                double ring = f >= 5 ? std::clamp((d - 0.16 * (f - 4)) * 3.0, 0.0, 1.0) : 1.0;
                if (f == 7) ring *= 0.85 * (n > 0.45 ? 1.0 : 0.5);
                double h = body * heat[f] * (0.6 + 0.6 * n);
                double s = smoke[f];
                // Smoke raises the heat needed to show as flame, from 0.12 in frame 0 to 0.39 in
                // frame 7. Cooler pixels become grey smoke.
                if (h > 0.3 * s + 0.12) {
                    FireColour(h, o);
                } else {
                    double g = 0.18 + 0.35 * n;
                    o[0] = static_cast<float>(g);
                    o[1] = static_cast<float>(g * 0.95);
                    o[2] = static_cast<float>(g * 0.92);
                    // The smoke fades in over the outer third of body, and its peak opacity grows
                    // with s, from 0.55 to 0.955 in the last frame.
                    o[3] = static_cast<float>(std::clamp(body * 3.0, 0.0, 1.0) * (0.55 + 0.45 * s));
                }
                o[3] *= static_cast<float>(ring);
                // Premultiply last, once the ring has scaled alpha; doing it earlier would leave
                // the colour too bright for its opacity.
                for (int c = 0; c < 3; ++c) o[c] *= o[3];
            });
            if (f <= 1) {
                // the flash: a white star of light
                double r = f == 0 ? 16 : 10;
                cairo_save(cr);
                cairo_translate(cr, 24, 24);
                // Each spike points both ways, so four turns of 45 degrees give eight rays.
                for (int k = 0; k < 4; ++k) {
                    cairo_rotate(cr, kPi / 4);
                    Poly(cr, {0, -r, 1.4, 0, 0, r, -1.4, 0});
                    Src(cr, C{1, 1, 0.9}, f == 0 ? 1.0 : 0.7);
                    cairo_fill(cr);
                }
                cairo_restore(cr);
                Glow(cr, 24, 24, f == 0 ? 11 : 8, C{1, 1, 0.8}, 1);
            }
        },
        Look{false, true, false, 0.1});
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, double turn, C col) {
    Glow(cr, cx, cy, r * 0.8, col, 0.9);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    for (int k = 0; k < 2; ++k) {
        Poly(cr, {0, -r, r * 0.13, 0, 0, r, -r * 0.13, 0});
        Src(cr, Lighten(col, 0.7));
        cairo_fill(cr);
        cairo_rotate(cr, kPi / 2);
    }
    // The two quarter turns above add up to a half turn, which maps the long spikes onto
    // themselves; this eighth turn puts the short ones between them.
    cairo_rotate(cr, kPi / 4);
    for (int k = 0; k < 2; ++k) {
        Poly(cr, {0, -r * 0.5, r * 0.1, 0, 0, r * 0.5, -r * 0.1, 0});
        Src(cr, Lighten(col, 0.5), 0.8);
        cairo_fill(cr);
        cairo_rotate(cr, kPi / 2);
    }
    cairo_restore(cr);
    // The floor keeps a visible core in small sparks: r = 2.4 would give only 0.72.
    Glow(cr, cx, cy, std::max(1.2, r * 0.3), C{1, 1, 1}, 1);
}

Pic Hibana() {
    return MaskedSheet(
        kv::PicId::chrHibana,
        [](cairo_t* cr, int f) {
            // Shrinks from 11.5 in frame 0 to 2.4 in frame 7; a tenth frame would make the radius
            // negative.
            double r = 11.5 - f * 1.3;
            C col = Mix(C{1, 0.95, 0.5}, C{1, 0.55, 0.15}, f / 7.0);
            Sparkle(cr, 12, 12, r, f * 0.3, col);
        },
        Look{false, true, false, 0.1});
}

// A bullet's ball of light: white-hot centre, bright colour, barely darker rim.
void Orb(cairo_t* cr, double cx, double cy, double r, C col, double core) {
    // The inner point sits up and to the left of the centre, which puts the highlight there and
    // makes the disc look like a ball.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.2, 0, cx, cy, r);
    C mid = Lighten(col, 0.45), rim = Darken(col, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, core, mid.r, mid.g, mid.b);
    // The cap keeps this stop short of the rim colour at 1 however large core is.
    cairo_pattern_add_color_stop_rgb(p, std::min(0.95, core + 0.35), col.r, col.g, col.b);
    cairo_pattern_add_color_stop_rgb(p, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this drops only ours.
    cairo_pattern_destroy(p);
}

Pic Tama0() {
    return MaskedSheet(
        kv::EntamaSheet(0),
        [](cairo_t* cr, int f) {
            // The core swells and shrinks; frame 3 repeats frame 1 so that the loop has no jump.
            const double pulse[4] = {0.25, 0.4, 0.55, 0.4};
            Orb(cr, 4, 4, 3.1, C{1, 0.2, 0.4}, pulse[f]);
        },
        Look{true, true, false, 0.1});
}

Pic Tama1() {
    return MaskedSheet(
        kv::EntamaSheet(1),
        [](cairo_t* cr, int f) {
            Orb(cr, 6, 6, 4.5, C{1, 0.55, 0.05}, 0.3);
            // a bright band turning round the ball
            cairo_save(cr);
            cairo_translate(cr, 6, 6);
            cairo_rotate(cr, f * kPi / 2 + 0.4);
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, 0, 0, 3.6, -kPi * 0.9, -kPi * 0.1);
            // The path keeps its transformed points after the restore. Stroking afterwards gives
            // the pen an even width, where the squashed scale would flatten it.
            cairo_restore(cr);
            Stroke(cr, C{1, 0.95, 0.6}, 1.1);
        },
        Look{true, true, false, 0.1});
}

Pic Tama2() {
    return MaskedSheet(
        kv::EntamaSheet(2),
        [](cairo_t* cr, int f) {
            // a long needle of violet plasma with bands that run along it
            MirrorPoly(cr, 8, {0, 1, 3, 8, 4.5, 24, 3, 40, 0, 47});
            FillGradient(cr, 2, 0, 14, 0,
                         {{0, {0.45, 0.1, 0.7}},
                          {0.35, {0.95, 0.45, 1.0}},
                          {1, {0.35, 0.05, 0.55}}});
            for (int b = 0; b < 4; ++b) {
                // Four frames of 2.5 move each band by 10, exactly one spacing, so the loop is
                // seamless.
                double y = 6 + b * 10 + f * 2.5;
                // A band leaving the tip re-enters at the top: b = 3, f = 3 gives 43.5, which
                // becomes 3.5, one step before band 0's start at 6.
                if (y > 42) y -= 40;
                cairo_move_to(cr, 5.5, y);
                cairo_line_to(cr, 10.5, y + 1.5);
                Stroke(cr, C{1, 0.8, 1}, 1.0, 0.7);
            }
            MirrorPoly(cr, 8, {0, 4, 1.3, 12, 1.6, 24, 1.3, 36, 0, 44});
            Src(cr, C{1, 0.95, 1});
            cairo_fill(cr);
        },
        Look{true, true, false, 0.1});
}

Pic Tama3() {
    return MaskedSheet(
        kv::EntamaSheet(3),
        [](cairo_t* cr, int f) {
            // a green four-pointed star, turning a quarter of its period each frame
            cairo_save(cr);
            cairo_translate(cr, 8, 8);
            cairo_rotate(cr, f * kPi / 8);
            cairo_move_to(cr, 0, -6.6);
            // The turns accumulate, alternating inner points at 2.4 with tips at 6.6; the last tip
            // falls on the starting point.
            for (int k = 0; k < 4; ++k) {
                cairo_rotate(cr, kPi / 4);
                cairo_line_to(cr, 0, -2.4);
                cairo_rotate(cr, kPi / 4);
                cairo_line_to(cr, 0, -6.6);
            }
            cairo_close_path(cr);
            cairo_restore(cr);
            // Filled after the restore, so the shading box stays fixed to the cell while the star
            // turns.
            FillLit(cr, C{0.3, 0.9, 0.3}, 1, 1, 15, 15, 0.8);
            Glow(cr, 7, 7, 3.0, C{0.85, 1, 0.7}, 1);
        },
        Look{true, true, false, 0.1});
}

Pic Tama4() {
    return MaskedSheet(
        kv::EntamaSheet(4),
        [](cairo_t* cr, int f) {
            const double pulse[4] = {0, 0.5, 1, 0.5};
            Glow(cr, 12, 12, 11, C{0.85, 0.25, 1.0}, 0.8);
            Orb(cr, 12, 12, 6.5 + pulse[f] * 0.8, C{0.85, 0.3, 1.0}, 0.2 + 0.15 * pulse[f]);
            cairo_save(cr);
            cairo_translate(cr, 12, 12);
            // An ellipse looks the same after half a turn, so four steps of 45 degrees close the
            // loop.
            cairo_rotate(cr, f * kPi / 4);
            cairo_scale(cr, 1, 0.38);
            cairo_arc(cr, 0, 0, 9.5, 0, 2 * kPi);
            cairo_restore(cr);
            Stroke(cr, C{1, 0.75, 1}, 1.2);
        },
        Look{true, true, false, 0.12});
}

} // namespace

void AddEffectPictures(std::vector<Pic>& out) {
    out.push_back(Bomb());
    out.push_back(Hibana());
    out.push_back(Tama0());
    out.push_back(Tama1());
    out.push_back(Tama2());
    out.push_back(Tama3());
    out.push_back(Tama4());
}

} // namespace art
