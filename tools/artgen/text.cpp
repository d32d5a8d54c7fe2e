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

const char* const kDirs[] = {"/usr/share/fonts/opentype/urw-base35/", "/usr/share/fonts/type1/urw-base35/",
                             "/usr/share/fonts/X11/Type1/"};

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

cairo_font_face_t* Load(Face f) {
    static FT_Library lib = nullptr;
    static std::map<Face, cairo_font_face_t*> faces;
    auto it = faces.find(f);
    if (it != faces.end()) return it->second;
    if (!lib && FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "artgen: FreeType does not start\n");
        std::exit(1);
    }
    FT_Face face = nullptr;
    for (const char* dir : kDirs)
        for (const char* ext : {".otf", ".pfb", ".t1"}) {
            std::string path = std::string(dir) + FileOf(f) + ext;
            if (!face && FT_New_Face(lib, path.c_str(), 0, &face) != 0) face = nullptr;
        }
    cairo_font_face_t* cf = nullptr;
    if (face) {
        cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    } else {
        // no URW fonts: fall back to whatever fontconfig offers, so the build goes on
        std::fprintf(stderr, "artgen: font %s not found, using the default sans\n", FileOf(f));
        cf = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    faces[f] = cf;
    return cf;
}

} // namespace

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
    TextBox(cr, f, 100, text, tw, th, bx, by);
    // the ink box fills (x, y, w, h); a slant leans the tops right by slant * h
    double sx = (w - std::fabs(slant) * h) / tw, sy = h / th;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_matrix_t shear = {1, 0, -slant, 1, slant > 0 ? slant * h : 0, 0};
    cairo_transform(cr, &shear);
    cairo_scale(cr, sx, sy);
    cairo_set_font_face(cr, Load(f));
    cairo_set_font_size(cr, 100);
    cairo_move_to(cr, -bx, -by);
    cairo_text_path(cr, text);
    cairo_restore(cr);
}

} // namespace art
