// Placeholder drawing words: block fills and copies only.
#include "render/surface.h"
#include <algorithm>
#include <cstring>

namespace kv {

Surface Ksmap, MeterWindow, WindowLayer;

// Old pixels are discarded: assign refills all nw x nh bytes with fill, even when the size stays
// the same.
void Picture::Resize(int nw, int nh, uint8_t fill) {
    w = static_cast<int16_t>(nw);
    h = static_cast<int16_t>(nh);
    px.assign(static_cast<size_t>(nw) * nh, fill);
}

void Surface::ResetProperties(uint32_t back) {
    ForeColor = 0x0000FFFF;
    FillColor = 0x0000FFFF;
    BackColor = back;
    DrawWidth = 1;
    CurrentX = CurrentY = 0;
}

void InitSurfaces() {
    Ksmap.Resize(333, 461);
    Ksmap.ResetProperties();
    MeterWindow.Resize(120, 12);
    MeterWindow.ResetProperties(0x00808080);
    WindowLayer.Resize(333, 482);
    WindowLayer.ResetProperties();
    // Must follow ResetProperties, which sets ForeColor itself.
    WindowLayer.ForeColor = 0x00FFFFFF;
}

// The target is clipped to dst, and the source column follows from the clipped one: x = -8 with sx
// = 48 starts at tx = 0 and reads column 56.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, uint32_t rop) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min<int>(dst.w, x + w), y1 = std::min<int>(dst.h, y + h);
    for (int ty = y0; ty < y1; ++ty)
        for (int tx = x0; tx < x1; ++tx) {
            uint8_t& d = dst.Row(ty)[tx];
            // The two fills come before the source lookup, so they cover the whole clipped
            // rectangle whatever the size of src.
            if (rop == BLACKNESS) { d = 0; continue; }
            if (rop == WHITENESS) { d = 255; continue; }
            int qx = sx + tx - x, qy = sy + ty - y;
            if (qx < 0 || qy < 0 || qx >= src.w || qy >= src.h) continue;
            uint8_t s = src.Row(qy)[qx];
            switch (rop) {
            case SRCCOPY: d = s; break;
            // With a mask, SRCAND goes first: 0 clears a pixel and 255 keeps it, then SRCPAINT
            // adds the picture.
            case SRCAND: d &= s; break;
            case SRCPAINT: d |= s; break;
            case SRCINVERT: d ^= s; break;
            default: break;
            }
        }
}

void PaintPicture(Surface&, const Picture&, double, double, double, double, double, double, double, double, uint32_t) {}
void Line(Surface& s, double, double, double x2, double y2, int64_t) { s.CurrentX = x2; s.CurrentY = y2; }
void LineTo(Surface& s, double x2, double y2, int64_t) { s.CurrentX = x2; s.CurrentY = y2; }
void LineBoxFilled(Surface& s, double, double, double x2, double y2, int64_t) { s.CurrentX = x2; s.CurrentY = y2; }
void LineBox(Surface& s, double, double, double x2, double y2, int64_t) { s.CurrentX = x2; s.CurrentY = y2; }
void PSet(Surface& s, double x, double y, int64_t) { s.CurrentX = x; s.CurrentY = y; }
void Circle(Surface&, double, double, double, int64_t) {}
void Print(Surface& s, std::string_view) { s.CurrentX = 0; s.CurrentY += 16; }
// PSet places the pen that Print moves on from: y = 100 leaves CurrentX 0 and CurrentY 116.
void PrintAt(int16_t x, int16_t y, std::string_view text) { PSet(Ksmap, x, y, 0); Print(Ksmap, text); }
void Cls(Surface& s) { std::fill(s.px.begin(), s.px.end(), NearestIndex(s.BackColor)); }
// Only 0 maps to index 0, so Cls fills MeterWindow, whose back colour is grey, with 255.
uint8_t NearestIndex(uint32_t bgr) { return bgr == 0 ? 0 : 255; }

} // namespace kv
