// SPDX-License-Identifier: GPL-3.0-or-later
// 256-colour pictures and the drawing words the game uses on them.
// A pixel is one byte, an index into the game's palette; index 0 is black
// and 255 is white, so AND/OR/XOR on indices behave as the sprite masks expect.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace kv {

// Raster operations, with the platform's own values.
enum : uint32_t {
    SRCCOPY = 0x00CC0020, SRCAND = 0x008800C6, SRCPAINT = 0x00EE0086,
    SRCINVERT = 0x00660046, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062,
};

// A read-only sheet or picture (also the base of every drawing target).
struct Picture {
    int16_t w = 0, h = 0;
    std::vector<uint8_t> px;   // w * h indices, row by row
    const uint8_t* Row(int y) const { return px.data() + static_cast<size_t>(y) * w; }
    uint8_t* Row(int y) { return px.data() + static_cast<size_t>(y) * w; }
    void Resize(int nw, int nh, uint8_t fill = 0);
};

// Fill styles of Circle: only a solid one fills the inside.
enum : int16_t { vbFSSolid = 0, vbFSTransparent = 1 };

// A drawing target with VB-style drawing properties.
struct Surface : Picture {
    uint32_t ForeColor = 0x0000FFFF;   // &H00BBGGRR: yellow
    uint32_t FillColor = 0x0000FFFF;
    uint32_t BackColor = 0x00000000;
    int16_t DrawWidth = 1;
    int16_t FillStyle = vbFSSolid;
    double CurrentX = 0, CurrentY = 0;
    // Puts the drawing properties back to the playfield's start-up values.
    void ResetProperties(uint32_t back = 0);
};

// The playfield surface (333 x 461), the shield meter (120 x 12, grey) and a
// layer standing for the main window itself (333 x 482; boss 129 draws there
// and the present covers it, so it is never shown).
extern Surface Ksmap;
extern Surface MeterWindow;
extern Surface WindowLayer;
void InitSurfaces();

void BitBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, uint32_t rop);
// Scales (sx, sy, sw, sh) of src to (x, y, w, h). Every value is rounded to
// whole pixels (halves to even); each target pixel takes the source pixel
// under its centre, so a whole-factor enlargement repeats pixels as blocks.
void PaintPicture(Surface& dst, const Picture& src, double x, double y, double w, double h,
                  double sx, double sy, double sw, double sh, uint32_t rop = SRCCOPY);

inline constexpr int64_t kUseForeColor = -1;
// Line (x1, y1)-(x2, y2) in the fore colour (or the colour given), DrawWidth wide.
void Line(Surface& s, double x1, double y1, double x2, double y2, int64_t color = kUseForeColor);
// Line -(x2, y2): from the current position.
void LineTo(Surface& s, double x2, double y2, int64_t color = kUseForeColor);
// Line (x1, y1)-(x2, y2), , BF: a solid box in the fore colour (or the colour given).
void LineBoxFilled(Surface& s, double x1, double y1, double x2, double y2, int64_t color = kUseForeColor);
// Line (x1, y1)-(x2, y2), , B: the outline of a box.
void LineBox(Surface& s, double x1, double y1, double x2, double y2, int64_t color = kUseForeColor);
void PSet(Surface& s, double x, double y, int64_t color = kUseForeColor);
// Circle (x, y), r: outline in the fore colour (or the colour given), filled
// with FillColor when FillStyle is solid; the centre becomes the current position.
void Circle(Surface& s, double x, double y, double r, int64_t color = kUseForeColor);
// Print: the text at the current position, transparent background; then next line.
void Print(Surface& s, std::string_view text);
// PSet (x, y) in black, then Print text, on the playfield surface.
void PrintAt(int16_t x, int16_t y, std::string_view text);
void Cls(Surface& s);
// Size of a line of text in the surface font (fixed pitch).
int TextWidth(std::string_view text);
int TextHeight();

// Nearest palette index of a &H00BBGGRR colour.
uint8_t NearestIndex(uint32_t bgr);
// A picture through the palette into 0xFFRRGGBB pixels (w * h of them), as a present does.
void PaletteToRgb32(const Picture& p, uint32_t* out);

} // namespace kv
