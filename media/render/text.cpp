// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the surface font: fixed pitch, 1-bit glyphs, transparent background.
#include <cmath>

#include "media/render/surface.h"
#include "surface_font.h"

namespace kv {

int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * font::kAdvance; }
int TextHeight() { return font::kLineHeight; }

void Print(Surface& s, std::string_view text) {
    uint8_t c = NearestIndex(s.ForeColor);
    double fx = s.CurrentX, fy = s.CurrentY;
    int x = (fx > -1e6 && fx < 1e6) ? static_cast<int>(std::nearbyint(fx)) : -1000000;
    int y = (fy > -1e6 && fy < 1e6) ? static_cast<int>(std::nearbyint(fy)) : -1000000;
    for (char ch : text) {
        int code = static_cast<unsigned char>(ch) - font::kFirstChar;
        // Characters outside printable ASCII take a blank cell.
        if (code >= 0 && code < font::kCharCount && x + font::kCellLeft + font::kCellWidth > 0 && x + font::kCellLeft < s.w) {
            const uint16_t* rows = font::kGlyphs[code];
            for (int r = 0; r < font::kLineHeight; ++r) {
                int yy = y + r;
                if (yy < 0 || yy >= s.h || rows[r] == 0) continue;
                uint8_t* line = s.Row(yy);
                for (int b = 0; b < font::kCellWidth; ++b) {
                    int xx = x + font::kCellLeft + b;
                    if ((rows[r] & (0x8000u >> b)) && xx >= 0 && xx < s.w) line[xx] = c;
                }
            }
        }
        x += font::kAdvance;
    }
    s.CurrentX = 0;
    s.CurrentY = fy + font::kLineHeight;
}

// The black point that sets the current position is drawn too, as it always
// was; on the black playfield it cannot be seen.
void PrintAt(int16_t x, int16_t y, std::string_view text) {
    PSet(Ksmap, x, y, 0);
    Print(Ksmap, text);
}

} // namespace kv
