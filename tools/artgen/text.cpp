// SPDX-License-Identifier: GPL-3.0-or-later
// Lettering from the free URW fonts through FreeType.
#include "art.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>

namespace art {
namespace {

const char* FileOf(Face f) {
    switch (f) {
    case Face::Sans: return "NimbusSans-Bold";
    case Face::SansItalic: return "NimbusSans-BoldItalic";
    case Face::Narrow: return "NimbusSansNarrow-Bold";
    case Face::Gothic: return "URWGothic-Demi";
    case Face::GothicItalic: return "URWGothic-DemiOblique";
    case Face::Mono: return "NimbusMonoPS-Bold";
    case Face::Script: return "Z003-MediumItalic";
    }
    return "NimbusSans-Bold";
}

// Each face is read once and then served from the map for the rest of the run, so callers must not
// destroy what they get. A font that cannot be read ends the program.
cairo_font_face_t* Load(Face f) {
    static FT_Library lib = nullptr;
    static std::map<Face, cairo_font_face_t*> faces;
    auto it = faces.find(f);
    if (it != faces.end()) return it->second;
    if (!lib && FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "artgen: FreeType does not start\n");
        std::exit(1);
    }
    // Only the URW face itself: lettering in another face would be another picture.
    std::string path = std::string(KORVANE_URW_FONT_DIR) + FileOf(f) + KORVANE_URW_FONT_EXT;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "artgen: cannot read the font %s\n", path.c_str());
        std::exit(1);
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces[f] = cf;
    return cf;
}

} // namespace

// (x, y) is the start of the baseline. The outline is added to the path; painting is left to the
// caller.
void TextPath(cairo_t* cr, Face f, double size, double x, double y, const char* text) {
    cairo_set_font_face(cr, Load(f));
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
}

void TextBox(cairo_t* cr, Face f, double size, const char* text, double& w, double& h, double& bx, double& by) {
    cairo_set_font_face(cr, Load(f));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    w = e.width;
    h = e.height;
    bx = e.x_bearing;
    by = e.y_bearing;
}

void TextFit(cairo_t* cr, Face f, double x, double y, double w, double h, const char* text, double slant) {
    double tw, th, bx, by;
    // Measured at size 100, then scaled to the box on each axis separately. tw and th are
    // divisors, so the text must have ink.
    TextBox(cr, f, 100, text, tw, th, bx, by);
    // the ink box fills (x, y, w, h); a slant leans the tops right by slant * h
    double sx = (w - std::fabs(slant) * h) / tw, sy = h / th;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // x becomes x - slant * y + slant * h: with slant 0.15 and h 40 the top moves right by 6 and
    // the bottom stays. sx leaves out the same 6 from the width.
    cairo_matrix_t shear = {1, 0, -slant, 1, slant > 0 ? slant * h : 0, 0};
    cairo_transform(cr, &shear);
    cairo_scale(cr, sx, sy);
    cairo_set_font_face(cr, Load(f));
    cairo_set_font_size(cr, 100);
    cairo_move_to(cr, -bx, -by);
    cairo_text_path(cr, text);
    // cairo keeps path points already transformed, so the outline stays in place and the caller
    // can stroke it with an undistorted pen.
    cairo_restore(cr);
}

} // namespace art
