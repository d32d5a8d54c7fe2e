// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-iconscale IN.png SIZE OUT.png: the game's icon for one more size of
// the desktop's icon theme, scaled down from a larger painting with Cairo's
// averaging filter so the small sizes keep their alpha edge.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: korvane-iconscale IN.png SIZE OUT.png\n");
        return 2;
    }
    char* end = nullptr;
    long size = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end || size < 1 || size > 1024) {
        std::fprintf(stderr, "korvane-iconscale: bad size %s\n", argv[2]);
        return 2;
    }
    cairo_surface_t* in = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "korvane-iconscale: cannot read %s\n", argv[1]);
        cairo_surface_destroy(in);
        return 1;
    }
    int w = cairo_image_surface_get_width(in), h = cairo_image_surface_get_height(in);
    int n = static_cast<int>(size);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, static_cast<double>(n) / w, static_cast<double>(n) / h);
    cairo_set_source_surface(cr, in, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(out, argv[3]);
    cairo_surface_destroy(out);
    cairo_surface_destroy(in);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "korvane-iconscale: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
