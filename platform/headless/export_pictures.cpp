// SPDX-License-Identifier: GPL-3.0-or-later
// A contact sheet of the built-in pictures, for looking at the art.
#include "platform/headless/export_pictures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/render/palette.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "platform/headless/png.h"

namespace kv {
namespace {

// Saves each built-in picture that has a size as its own PNG, then draws them all on one labelled
// sheet. The first pass over the picture table writes the single files and records a place for
// each picture; only then is the sheet's height known, so drawing waits for a second pass. Single
// files keep the stored pixels, mask half included. The first write that fails ends the export
// with its error text, and files already written stay.
bool WriteIndexed(const std::string& path, const Picture& p) {
    std::vector<uint8_t> rgb(static_cast<size_t>(p.w) * p.h * 3);
    for (size_t i = 0; i < p.px.size(); ++i) {
        uint32_t c = kPalette[p.px[i]];
        rgb[3 * i] = uint8_t(c >> 16);
        rgb[3 * i + 1] = uint8_t(c >> 8);
        rgb[3 * i + 2] = uint8_t(c);
    }
    return WritePng(path, p.w, p.h, rgb.data());
}

// "chrEnemy3" is written chrEnemy03 so the files sort by kind.
std::string FileName(const char* name) {
    // Nine characters means just one after the prefix, so chrEnemy12 keeps its name.
    std::string n = name;
    if (n.rfind("chrEnemy", 0) == 0 && n.size() == 9) n.insert(8, "0");
    return n;
}

} // namespace

std::string ExportPictures(const std::string& dir) {
    LoadPictures();
    int count = 0;
    const PictureEntry* table = PictureTable(count);
    constexpr int kSheetW = 1200, kGap = 8, kLabelH = 18;
    // Shelf packing: pictures left to right, a new shelf when the row is full.
    struct Place { const PictureEntry* entry; int x, y, h; };
    std::vector<Place> places;
    int x = kGap, y = kGap, shelf = 0;
    for (int i = 0; i < count; ++i) {
        const PictureEntry& s = table[i];
        const Picture& p = *s.pic;
        if (p.w <= 0 || p.h <= 0) continue;
        // A masked picture holds two halves of equal height, the image above its mask, so it takes
        // up half its height on the sheet.
        int shownH = s.masked ? p.h / 2 : p.h;
        int w = std::max<int>(p.w, TextWidth(s.name));
        // Two pictures 600 wide do not share a shelf: the second would start at 616 and need 1224.
        // The x > kGap test keeps a picture wider than the sheet from leaving an empty shelf
        // behind.
        if (x + w + kGap > kSheetW && x > kGap) {
            x = kGap;
            y += shelf + kLabelH + kGap;
            shelf = 0;
        }
        places.push_back({&s, x, y, shownH});
        x += w + kGap;
        shelf = std::max(shelf, shownH);
        if (!WriteIndexed(dir + "/" + FileName(s.name) + ".png", p)) return "cannot write " + dir + "/" + FileName(s.name) + ".png";
    }
    int sheetH = y + shelf + kLabelH + kGap;
    Surface sheet;
    sheet.Resize(kSheetW, sheetH, NearestIndex(0x00808080));
    sheet.ResetProperties(0x00808080);
    sheet.ForeColor = 0x00FFFFFF;
    for (const auto& pl : places) {
        const Picture& p = *pl.entry->pic;
        if (pl.entry->masked) {
            // The mask has to go first: the AND clears the places the image will fill, and the OR
            // then adds it. The other way round, the AND would cut into the image just drawn.
            BitBlt(sheet, pl.x, pl.y + kLabelH, p.w, pl.h, p, 0, pl.h, SRCAND);
            BitBlt(sheet, pl.x, pl.y + kLabelH, p.w, pl.h, p, 0, 0, SRCPAINT);
        } else {
            BitBlt(sheet, pl.x, pl.y + kLabelH, p.w, pl.h, p, 0, 0, SRCCOPY);
        }
        sheet.CurrentX = pl.x;
        sheet.CurrentY = pl.y;
        Print(sheet, pl.entry->name);
    }
    if (!WriteIndexed(dir + "/contact.png", sheet)) return "cannot write " + dir + "/contact.png";
    return "";
}

} // namespace kv
