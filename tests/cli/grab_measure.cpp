// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a screen grab (binary PPM, as `convert grab.png ppm:-` writes it)
// for the desktop scripts, within the rectangle X Y W H:
//   grab_measure ground FILE X Y W H [turned]
//     the box of the score line's ground: the commonest light colour there,
//     where it is dense across the line (across its columns when turned):
//     "x y w h", or "none";
//   grab_measure lit FILE X Y W H
//     the box of every pixel that is not black ("x y w h", or "none");
//   grab_measure bar FILE X Y W H
//     how many rows from the top are mostly not black (a menu bar and its edge);
//   grab_measure sharp FILE X Y W H F
//     the stars' widths along each screen row: a star, one game pixel wide,
//     is F screen pixels; shown sharp, one colour but a blended pixel at
//     each of its edges (and one of the black beside it). Prints
//     "runs N bad M".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Grab {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    unsigned Rgb(int x, int y) const {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    }
};

bool Read(const char* path, Grab& g) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    int max = 0;
    bool ok = std::fscanf(f, "P6 %d %d %d", &g.w, &g.h, &max) == 3 && max == 255 && std::fgetc(f) != EOF;
    if (ok) {
        g.px.resize(static_cast<size_t>(g.w) * g.h * 3);
        ok = std::fread(g.px.data(), 1, g.px.size(), f) == g.px.size();
    }
    std::fclose(f);
    return ok;
}

bool Dark(unsigned c) { return ((c >> 16) & 255) < 12 && ((c >> 8) & 255) < 12 && (c & 255) < 12; }
bool Light(unsigned c) { return ((c >> 16) & 255) > 180 && ((c >> 8) & 255) > 180 && (c & 255) > 180; }

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void Add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    void Print() const {
        if (x1 < 0) std::printf("none\n");
        else std::printf("%d %d %d %d\n", x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: grab_measure ground|lit|sharp FILE X Y W H [F]\n");
        return 2;
    }
    const std::string what = argv[1];
    Grab g;
    if (!Read(argv[2], g)) {
        std::fprintf(stderr, "grab_measure: cannot read %s\n", argv[2]);
        return 2;
    }
    const int x = std::max(0, std::atoi(argv[3])), y = std::max(0, std::atoi(argv[4]));
    const int xe = std::min(g.w, x + std::atoi(argv[5])), ye = std::min(g.h, y + std::atoi(argv[6]));
    Box box;
    if (what == "ground") {
        std::map<unsigned, long> count;
        for (int j = y; j < ye; ++j)
            for (int i = x; i < xe; ++i)
                if (unsigned c = g.Rgb(i, j); Light(c)) ++count[c];
        unsigned ground = 0;
        long most = 0;
        for (auto [c, n] : count)
            if (n > most) ground = c, most = n;
        // The band where that colour is dense (the row, not a light pixel
        // of a sprite elsewhere): lines across it by the thick way.
        const bool upright = argc < 8 || std::string(argv[7]) != "turned";
        std::vector<int> lines(static_cast<size_t>(upright ? ye - y : xe - x));
        for (int j = y; j < ye && most; ++j)
            for (int i = x; i < xe; ++i)
                if (g.Rgb(i, j) == ground) ++lines[static_cast<size_t>(upright ? j - y : i - x)];
        const int densest = lines.empty() ? 0 : *std::max_element(lines.begin(), lines.end());
        for (int j = y; j < ye && most; ++j)
            for (int i = x; i < xe; ++i)
                if (g.Rgb(i, j) == ground && 3 * lines[static_cast<size_t>(upright ? j - y : i - x)] >= densest)
                    box.Add(i, j);
        box.Print();
        return 0;
    }
    if (what == "bar") {
        int rows = 0;
        for (int j = y; j < ye; ++j, ++rows) {
            int light = 0;
            for (int i = x; i < xe; ++i) light += !Dark(g.Rgb(i, j));
            if (2 * light < xe - x) break;
        }
        std::printf("%d\n", rows);
        return 0;
    }
    if (what == "lit") {
        for (int j = y; j < ye; ++j)
            for (int i = x; i < xe; ++i)
                if (!Dark(g.Rgb(i, j))) box.Add(i, j);
        box.Print();
        return 0;
    }
    if (what == "sharp" && argc == 8) {
        // A star's run: its own pixels, the first and last of them perhaps
        // blended, and perhaps one blended pixel of the black beside it on
        // each side; the rest all of the star's brightest colour.
        const double f = std::atof(argv[7]);
        const int longest = static_cast<int>(std::ceil(f)) + 2;
        const int pure = std::max(1, static_cast<int>(std::floor(f)) - 1);
        auto sum = [](unsigned c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255); };
        int runs = 0, bad = 0;
        for (int j = y; j < ye; ++j)
            for (int i = x; i < xe;) {
                if (Dark(g.Rgb(i, j))) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end < xe && !Dark(g.Rgb(end, j))) ++end;
                const int n = end - i;
                // Wider than three stars side by side: not a star.
                if (n <= 3 * longest && i > x && end < xe) {
                    ++runs;
                    unsigned top = g.Rgb(i, j);
                    for (int k = i; k < end; ++k)
                        if (sum(g.Rgb(k, j)) > sum(top)) top = g.Rgb(k, j);
                    int same = 0;
                    bool even = n <= longest;
                    for (int k = i; k < end; ++k) {
                        if (g.Rgb(k, j) == top) ++same;
                        else if (k >= i + 2 && k < end - 2) even = false;   // blended inside the star
                    }
                    if (!even || same < pure) ++bad;
                }
                i = end;
            }
        std::printf("runs %d bad %d\n", runs, bad);
        return 0;
    }
    std::fprintf(stderr, "grab_measure: unknown measure %s\n", what.c_str());
    return 2;
}
