// SPDX-License-Identifier: GPL-3.0-or-later
// Painting words shared by every picture: colours, lit fills, lamps, noise.
// The light always comes from the top-left.
#include "art.h"

#include <algorithm>

namespace art {

// Paints shapes through cairo with shading made from one base colour: a highlight, the colour
// itself and a darker shade, set along a line or between two circles. Callers lay a path, then
// call a fill or Stroke that uses it up; FillLitKeep alone among the fills leaves it for another
// pass. Sphere, Glow, Lamp and Muzzle lay their own circles. Hash supplies the lattice values that
// Noise blends and Fbm sums, and Field turns a function of position into pixels. Source colour and
// line settings stay on the context after most calls, so each drawing step sets its own.
C Mix(C a, C b, double t) { return C{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
C Mul(C a, double k) { return C{a.r * k, a.g * k, a.b * k}; }

// Lighter but still saturated: the colour scaled up, then a little white.
static C Brighten(C c, double t) {
    // Channels are capped before white is mixed in, so the result stays within 0 to 1. With t =
    // 0.6 a channel of 0.5 scales by 1.84 to 0.92, and 27% white then lifts it to about 0.94.
    C s{std::min(1.0, c.r * (1 + 1.4 * t)), std::min(1.0, c.g * (1 + 1.4 * t)), std::min(1.0, c.b * (1 + 1.4 * t))};
    return Mix(s, C{1, 1, 1}, t * 0.45);
}

void Src(cairo_t* cr, C c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void Poly(cairo_t* cr, std::initializer_list<double> xy) { PolyV(cr, std::vector<double>(xy)); }

void PolyV(cairo_t* cr, const std::vector<double>& xy) {
    // Takes the values as x, y pairs; a last value without a partner is dropped.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        if (i == 0) cairo_move_to(cr, xy[0], xy[1]);
        else cairo_line_to(cr, xy[i], xy[i + 1]);
    }
    cairo_close_path(cr);
}

void MirrorPoly(cairo_t* cr, double cx, std::initializer_list<double> half) {
    std::vector<double> v(half);
    std::vector<double> all;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        all.push_back(cx + v[i]);
        all.push_back(v[i + 1]);
    }
    // Walks the half outline backwards on the other side of cx so that both halves form one loop.
    // With cx = 10, {0,-5, 3,2} gives (10,-5), (13,2), (7,2), (10,-5). The values must come in
    // pairs, or this walk would match each y with the wrong x.
    for (size_t i = v.size(); i >= 2; i -= 2) {
        all.push_back(cx - v[i - 2]);
        all.push_back(v[i - 1]);
    }
    PolyV(cr, all);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capped at half the shorter side, so opposite corners meet at most and never overlap.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined by a line to whatever point was
    // current.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

static cairo_pattern_t* LitPattern(C base, double x0, double y0, double x1, double y1, double k) {
    // along the diagonal from the light: highlight, body, shade
    double dx = x1 - x0, dy = y1 - y0;
    // At least 1, so a box without any size does not divide by zero.
    double len = std::max(1.0, std::sqrt(dx * dx + dy * dy));
    // A square box gives (0.71, 0.71), its diagonal. A box of 128 by 20 gives about (0.53, 0.24),
    // so the ramp spans only the middle part and the end colours carry on beyond it.
    double ux = (dx * 0.45 + dy * 0.55) / len, uy = (dy * 0.9 + dx * 0.1) / len;
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, half = len / 2;
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - ux * half, cy - uy * half, cx + ux * half, cy + uy * half);
    C hi = Brighten(base, 0.6 * k), mid = base, lo = Darken(base, 0.75 * k);
    cairo_pattern_add_color_stop_rgb(p, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, lo.r, lo.g, lo.b);
    return p;
}

// The box only places the ramp; the shape filled is the current path, which stays for the caller
// to stroke or fill again.
void FillLitKeep(cairo_t* cr, C base, double x0, double y0, double x1, double y1, double contrast) {
    cairo_pattern_t* p = LitPattern(base, x0, y0, x1, y1, contrast);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go at once.
    cairo_pattern_destroy(p);
}

void Barrel(cairo_t* cr, double x, double y0, double y1, double r, C col, double mouth) {
    cairo_rectangle(cr, x - r, y0, 2 * r, y1 - y0);
    FillLit(cr, col, x - r, y0, x + r, y0 + 2 * r, 0.9);
    // The mouth is a ring over the last 3 units before y1, 0.6 wider than the barrel on each side:
    // r = 2 gives a ring 5.2 wide.
    cairo_rectangle(cr, x - r - 0.6, y1 - 3, 2 * r + 1.2, 3);
    FillLit(cr, Lighten(col, mouth), x - r, y1 - 3, x + r, y1, 0.9);
}

void FillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void FillLit(cairo_t* cr, C base, double x0, double y0, double x1, double y1, double contrast) {
    FillLitKeep(cr, base, x0, y0, x1, y1, contrast);
    // Clears the kept path, which would otherwise be filled again along with the next shape.
    cairo_new_path(cr);
}

void Sphere(cairo_t* cr, double cx, double cy, double r, C base) {
    // The small circle's centre lies about 0.6r from the middle, so it stays inside the big one;
    // the ramp then covers the whole disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.05, cx, cy, r);
    C hi = Lighten(Brighten(base, 0.5), 0.45), lo = Darken(base, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double cx, double cy, double r, C col, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    C core = Lighten(col, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0, core.r, core.g, core.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.25, col.r, col.g, col.b, alpha * 0.85);
    // Alpha reaches zero exactly at r, so the edge of the disc does not show.
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Stroke(cairo_t* cr, C c, double width, double a) {
    Src(cr, c, a);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Lamp(cairo_t* cr, double cx, double cy, double r, C col) {
    // This dark disc stays visible as a rim 0.15r wide around the lit disc drawn over it.
    Src(cr, Darken(col, 0.6));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r * 0.9);
    C hi = Lighten(col, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, col.r, col.g, col.b);
    cairo_pattern_add_color_stop_rgb(p, 1, col.r * 0.6, col.g * 0.6, col.b * 0.6);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Muzzle(cairo_t* cr, double cx, double cy, double r, C ring) {
    Sphere(cr, cx, cy, r, ring);
    // The darkest point sits down and right, opposite the sphere's highlight, so the middle reads
    // as a hole.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + r * 0.1, cy + r * 0.1, 0, cx, cy, r * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.02, 0.03);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.08, 0.06, 0.08);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.2, 0.2);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void PanelLine(cairo_t* cr, double x0, double y0, double x1, double y1, C base) {
    // a groove: dark line with a light line just below-right of it
    cairo_set_line_width(cr, 0.7);
    Src(cr, Darken(base, 0.55));
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    // Shifted by 0.6 against a line width of 0.7, the light line lies right beside the dark one.
    Src(cr, Lighten(base, 0.35), 0.7);
    cairo_move_to(cr, x0 + 0.6, y0 + 0.6);
    cairo_line_to(cr, x1 + 0.6, y1 + 0.6);
    cairo_stroke(cr);
}

void Bevel(cairo_t* cr, const std::function<void()>& path, C base, double x0, double y0, double x1, double y1,
           double depth, double contrast) {
    // The callback runs four times and must lay the same outline each time.
    path();
    FillLit(cr, base, x0, y0, x1, y1, contrast);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Only the laying of the path is shifted: cairo fixes points as they are added, so the restore
    // leaves them in place. With depth 2 the stroke covers 0.6 to 3.4 inside a straight top edge,
    // while at the bottom it falls outside the clip. A negative depth swaps the light and dark
    // sides.
    cairo_save(cr);
    cairo_translate(cr, depth, depth);
    path();
    cairo_restore(cr);
    Src(cr, Brighten(base, 0.7), 0.9);
    cairo_set_line_width(cr, std::fabs(depth) * 1.4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, -depth, -depth);
    path();
    cairo_restore(cr);
    Src(cr, Darken(base, 0.6), 0.9);
    cairo_set_line_width(cr, std::fabs(depth) * 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Hazard(cairo_t* cr, double x, double y, double w, double h, double stripe) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Src(cr, Hex(0x1a1a10));
    cairo_paint(cr);
    Src(cr, Hex(0xe8c020));
    // Each stripe leans right by h from bottom to top, so the first starts h before x to fill the
    // top-left corner. The stripe width must be above zero or the loop would not end.
    for (double s = x - h; s < x + w + h; s += stripe * 2) {
        Poly(cr, {s, y + h, s + stripe, y + h, s + stripe + h, y, s + h, y});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

static double Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative cells work too, and the same inputs
    // give the same value on each run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double Noise(double x, double y, int seed) {
    // Floor, not a plain cast, keeps cells even below zero: -0.3 falls in cell -1 at 0.7.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    double fx = x - xi, fy = y - yi;
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double Fbm(double x, double y, int seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(x, y, seed + o * 101);
        norm += amp;
        // A factor just off 2, plus a shift, keeps the lattice points of successive octaves from
        // falling on each other.
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
        amp *= 0.5;
    }
    // Brings the sum back to 0 to 1; three octaves have norm 0.875. At least one octave is needed,
    // or this is 0 / 0.
    return sum / norm;
}

void Field(cairo_t* cr, int w, int h, const std::function<void(double, double, float[4])>& fn) {
    // painted at the context's device resolution
    double sx = 1, sy = 1;
    // Under a scale of 4, a field of 16 by 16 gets 64 by 64 pixels. The scale must be positive and
    // without rotation for these sizes to hold.
    cairo_user_to_device_distance(cr, &sx, &sy);
    int W = static_cast<int>(std::lround(w * sx)), H = static_cast<int>(std::lround(h * sy));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < H; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < W; ++x) {
            float o[4] = {0, 0, 0, 0};
            fn((x + 0.5) / sx, (y + 0.5) / sy, o);
            auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
            uint32_t a = q(o[3]);
            // The surface wants premultiplied colour, so no channel may exceed alpha: 0.8 at alpha
            // 0.5 is cut to 128 of 255.
            uint32_t r = std::min(q(o[0]), a), g = std::min(q(o[1]), a), b = std::min(q(o[2]), a);
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    // Undoes the context's scale so that one buffer pixel lands on one device pixel.
    cairo_scale(cr, 1 / sx, 1 / sy);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

} // namespace art
