// SPDX-License-Identifier: GPL-3.0-or-later
// The art generator: every built-in picture is painted here in full colour
// with Cairo, then mapped onto the game's palette.
#pragma once
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "media/render/picture_table.h"

namespace art {

inline constexpr double kPi = 3.14159265358979323846;
inline double Rad(double deg) { return deg * kPi / 180.0; }

// A colour, components 0..1.
struct C {
    double r = 0, g = 0, b = 0;
};
constexpr C Hex(uint32_t rgb) { return C{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }
C Mix(C a, C b, double t);
C Mul(C a, double k);
inline C Lighten(C a, double t) { return Mix(a, C{1, 1, 1}, t); }
inline C Darken(C a, double t) { return Mix(a, C{0, 0, 0}, t); }
inline C Add(C a, C b) { return C{a.r + b.r, a.g + b.g, a.b + b.b}; }

// A picture as the game stores it: palette indices, row by row.
struct Pic {
    std::string name;
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    bool masked = false;   // two-row sheet: the lower half is the mask row
    int frameW = 0;        // frame width of a masked sheet
};

// Premultiplied RGBA, one float quadruple per pixel.
struct Rgba {
    int w = 0, h = 0;
    std::vector<float> p;
    float* At(int x, int y) { return p.data() + (static_cast<size_t>(y) * w + x) * 4; }
    const float* At(int x, int y) const { return p.data() + (static_cast<size_t>(y) * w + x) * 4; }
};

// How a picture is mapped onto the palette.
struct Look {
    bool outline = true;    // one-pixel dark rim around the solid body
    bool glow = false;      // faint light over black outside the body is kept too
    bool dither = false;    // ordered dithering (soft gradients, skies)
    double glowCut = 0.06;  // brightness below which glow counts as black
};

using Paint = std::function<void(cairo_t*)>;
using FramePaint = std::function<void(cairo_t*, int frame)>;

// Draws w x h pixels of art, supersampled; the context is in pixel units.
Rgba Render(int w, int h, const Paint& paint);

// Nearest palette index of a colour; index 0 only when allowBlack.
uint8_t Nearest(C c, bool allowBlack);
C PaletteColour(uint8_t i);

// The picture table's sheet id: its frames side by side, each painted at
// the table's frame size, masks in the row below.
Pic MaskedSheet(kv::PicId id, const FramePaint& paint, Look look = {});
// The picture table's picture id, at the table's size, with no mask row,
// painted over black.
Pic Opaque(kv::PicId id, const Paint& paint, Look look = {});
// Indexes one rendered frame into dst at (ox, oy); the mask (if wanted) at (ox, oy + fh).
void Place(Pic& dst, const Rgba& img, int ox, int oy, bool withMask, const Look& look);

// The large machines' materials: steel plates, gun metal, and big plates
// whose gradients show, so they are dithered.
inline constexpr C kSteel = Hex(0x8890a4);
inline constexpr C kGun = Hex(0x34363f);
inline constexpr Look kBig{true, false, true};

// ---- painting helpers (paint.cpp)
void Src(cairo_t* cr, C c, double a = 1);
// Path helpers.
void Poly(cairo_t* cr, std::initializer_list<double> xy);
void PolyV(cairo_t* cr, const std::vector<double>& xy);
// A shape given by its right half (x >= cx), mirrored to the left.
void MirrorPoly(cairo_t* cr, double cx, std::initializer_list<double> rightHalf);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a metal gradient lit from the top-left of (x0,y0)-(x1,y1).
void FillLit(cairo_t* cr, C base, double x0, double y0, double x1, double y1, double contrast = 0.55);
// The same, keeping the path.
void FillLitKeep(cairo_t* cr, C base, double x0, double y0, double x1, double y1, double contrast = 0.55);
// One colour stop of a gradient: where along it (0 to 1), colour, opacity.
struct Stop {
    double at;
    C c;
    double a = 1;
};
// Fills the current path with the linear gradient from (x0, y0) to (x1, y1).
void FillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
// A lit ball with its highlight towards the top-left.
void Sphere(cairo_t* cr, double cx, double cy, double r, C base);
// A soft radial light, additive-looking on black.
void Glow(cairo_t* cr, double cx, double cy, double r, C col, double alpha = 1);
// A line of light pixels along a rim: bright on top/left edges.
void Stroke(cairo_t* cr, C c, double width, double a = 1);
// A glowing window or lamp.
void Lamp(cairo_t* cr, double cx, double cy, double r, C col);
// A cannon mouth seen from above: dark bore in a lit ring.
void Muzzle(cairo_t* cr, double cx, double cy, double r, C ring);
// Rivets and panel lines for large hulls.
void PanelLine(cairo_t* cr, double x0, double y0, double x1, double y1, C base);
// A raised plate: the shape filled lit from the top-left, with a light rim on its
// top-left edges and a dark rim on its bottom-right edges.
void Bevel(cairo_t* cr, const std::function<void()>& path, C base, double x0, double y0, double x1, double y1,
           double depth = 1.2, double contrast = 0.55);
// A barrel pointing down from (x, y0) to its mouth at (x, y1); mouth is how
// much lighter the ring at the mouth is.
void Barrel(cairo_t* cr, double x, double y0, double y1, double r, C col, double mouth = 0.2);
// Yellow/black hazard stripes inside a rectangle.
void Hazard(cairo_t* cr, double x, double y, double w, double h, double stripe);

// Value noise in 0..1 and its fractal sum.
double Noise(double x, double y, int seed);
double Fbm(double x, double y, int seed, int octaves = 4);

// Paints a per-pixel field (frame pixel coordinates, premultiplied result).
void Field(cairo_t* cr, int w, int h, const std::function<void(double x, double y, float out[4])>& fn);

// ---- lettering (text.cpp)
enum class Face { Sans, SansItalic, Narrow, Gothic, GothicItalic, Mono, Script };
// Adds the outline of text to the path with its left end of baseline at (x, y).
void TextPath(cairo_t* cr, Face f, double size, double x, double y, const char* text);
// Width and height of text's ink box at size.
void TextBox(cairo_t* cr, Face f, double size, const char* text, double& w, double& h, double& bearingX,
             double& bearingY);
// Fits text into the box (x, y, w, h), centred, and adds it to the path.
void TextFit(cairo_t* cr, Face f, double x, double y, double w, double h, const char* text, double slant = 0);

// ---- the pictures, by group
void AddPlayerPictures(std::vector<Pic>& out);
void AddEffectPictures(std::vector<Pic>& out);
void AddEnemiesA(std::vector<Pic>& out);   // kinds 0..9
void AddEnemiesB(std::vector<Pic>& out);   // kinds 10..19
void AddEnemiesC(std::vector<Pic>& out);   // kinds 20..29
void AddBosses(std::vector<Pic>& out);
void AddScreens(std::vector<Pic>& out);
// Desktop icon in full colour (ARGB), size x size.
void WriteIcon(const std::string& path, int size);

} // namespace art
