// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing targets, colours, lines, boxes, points, circles and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/arith.h"
#include "media/render/palette.h"
#include "media/render/surface.h"

using namespace kv;

namespace {

constexpr uint8_t kBg = 0;

Surface Target(int w, int h) {
    Surface s;
    s.Resize(w, h, kBg);
    s.ResetProperties();
    return s;
}

// Bounding box of the pixels that are not the background.
struct Box { int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0; };
Box Ink(const Surface& s, uint8_t bg = kBg) {
    Box b;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.Row(y)[x] != bg) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.n;
            }
    return b;
}

int RunAcrossRow(const Surface& s, int y) {
    int n = 0;
    for (int x = 0; x < s.w; ++x) n += s.Row(y)[x] != kBg;
    return n;
}
int RunDownColumn(const Surface& s, int x) {
    int n = 0;
    for (int y = 0; y < s.h; ++y) n += s.Row(y)[x] != kBg;
    return n;
}

} // namespace

TEST(Surfaces, StartWithThePropertiesTheGameReliesOn) {
    InitSurfaces();
    EXPECT_EQ(Ksmap.w, 333);
    EXPECT_EQ(Ksmap.h, 461);
    EXPECT_EQ(Ksmap.ForeColor, RGB(255, 255, 0));
    EXPECT_EQ(Ksmap.FillColor, RGB(255, 255, 0));
    EXPECT_EQ(Ksmap.BackColor, 0u);
    EXPECT_EQ(Ksmap.FillStyle, vbFSSolid);
    EXPECT_EQ(Ksmap.DrawWidth, 1);
    EXPECT_EQ(Ksmap.CurrentX, 0);
    EXPECT_EQ(Ksmap.CurrentY, 0);
    EXPECT_EQ(Ksmap.px, std::vector<uint8_t>(333 * 461, 0));

    EXPECT_EQ(MeterWindow.w, 120);
    EXPECT_EQ(MeterWindow.h, 12);
    EXPECT_EQ(MeterWindow.px, std::vector<uint8_t>(120 * 12, NearestIndex(0x00808080)));

    // The main window draws white, unfilled.
    EXPECT_EQ(WindowLayer.w, 333);
    EXPECT_EQ(WindowLayer.h, 482);
    EXPECT_EQ(WindowLayer.ForeColor, 0x00FFFFFFu);
    EXPECT_EQ(WindowLayer.FillStyle, vbFSTransparent);
    EXPECT_EQ(WindowLayer.DrawWidth, 1);
}

TEST(Surfaces, ClsFillsWithTheBackgroundAndResetsThePosition) {
    InitSurfaces();
    MeterWindow.px.assign(MeterWindow.px.size(), 17);
    MeterWindow.CurrentX = 40;
    MeterWindow.CurrentY = 5;
    Cls(MeterWindow);
    EXPECT_EQ(MeterWindow.px, std::vector<uint8_t>(120 * 12, NearestIndex(0x00808080)));
    EXPECT_EQ(MeterWindow.CurrentX, 0);
    EXPECT_EQ(MeterWindow.CurrentY, 0);
}

TEST(Colours, BlackAndWhiteAreTheMaskIndices) {
    EXPECT_EQ(NearestIndex(0x000000), 0);
    EXPECT_EQ(NearestIndex(0xFFFFFF), 255);
    EXPECT_EQ(NearestIndex(RGB(300, 999, 256)), 255);   // components above 255 count as 255
    EXPECT_EQ(NearestIndex(0xFF000000u), 0);             // the byte above blue is not a colour
}

TEST(Colours, EveryPaletteColourFindsItself) {
    // Through the cache and back: 256 colours in 256 slots collide often.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 256; ++i) {
            uint32_t rgb = kPalette[i];
            uint32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
            EXPECT_EQ(kPalette[NearestIndex(bgr)], rgb) << "entry " << i;
        }
}

TEST(Colours, PresentShowsIndicesThroughThePalette) {
    Picture p;
    p.Resize(3, 1);
    p.px = {0, 255, 7};
    uint32_t out[3] = {};
    PaletteToRgb32(p, out);
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[1], 0xFFFFFFFFu);
    EXPECT_EQ(out[2], kPalette[7] | 0xFF000000u);
}

TEST(Lines, AreAsWideAsDrawWidth) {
    for (int width : {1, 2, 3, 5, 7, 9, 11}) {
        SCOPED_TRACE(width);
        Surface h = Target(80, 40);
        h.DrawWidth = static_cast<int16_t>(width);
        Line(h, 20, 20, 60, 20);
        EXPECT_EQ(RunDownColumn(h, 40), width);
        Box b = Ink(h);
        EXPECT_GE(b.x0, 20 - width / 2 - 1);   // round ends reach no further than half the pen
        EXPECT_LE(b.x1, 60 + width / 2 + 1);
        Surface v = Target(40, 80);
        v.DrawWidth = static_cast<int16_t>(width);
        Line(v, 20, 10, 20, 70);
        EXPECT_EQ(RunAcrossRow(v, 40), width);
    }
}

TEST(Lines, WideDiagonalCoversThePenAroundTheSegment) {
    Surface s = Target(60, 60);
    s.DrawWidth = 7;
    Line(s, 10, 10, 50, 40);
    const double len = std::hypot(40.0, 30.0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            double t = std::clamp(((x - 10) * 40.0 + (y - 10) * 30.0) / (len * len), 0.0, 1.0);
            double d = std::hypot(x - (10 + 40 * t), y - (10 + 30 * t));
            if (d <= 3.0) {
                EXPECT_NE(s.Row(y)[x], kBg) << x << "," << y;
            } else if (d > 4.0) {
                EXPECT_EQ(s.Row(y)[x], kBg) << x << "," << y;
            }
        }
}

TEST(Lines, ThinLinesIncludeBothEndsAndStayConnected) {
    struct Case { int x1, y1, x2, y2; } cases[] = {{5, 5, 25, 12}, {25, 3, 2, 28}, {7, 7, 7, 7}, {3, 20, 28, 20}};
    for (const auto& c : cases) {
        Surface s = Target(32, 32);
        Line(s, c.x1, c.y1, c.x2, c.y2);
        EXPECT_NE(s.Row(c.y1)[c.x1], kBg);
        EXPECT_NE(s.Row(c.y2)[c.x2], kBg);
        EXPECT_EQ(Ink(s).n, std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    }
}

TEST(Lines, MoveTheCurrentPositionAndContinueFromIt) {
    Surface s = Target(40, 40);
    Line(s, 5, 5, 20, 5);
    EXPECT_EQ(s.CurrentX, 20);
    EXPECT_EQ(s.CurrentY, 5);
    LineTo(s, 20, 30);
    EXPECT_EQ(RunDownColumn(s, 20), 26);   // 5..30
    EXPECT_EQ(s.CurrentY, 30);
    // A zero-length wide line is a round dot: the laser's first trail point.
    Surface d = Target(20, 20);
    d.DrawWidth = 5;
    Line(d, 10, 10, 10, 10);
    Box b = Ink(d);
    EXPECT_EQ(b.x1 - b.x0 + 1, 5);
    EXPECT_EQ(b.y1 - b.y0 + 1, 5);
    EXPECT_EQ(d.Row(8)[8], kBg);   // rounded corners
}

TEST(Lines, UseTheForeColourOrTheOneGivenAndClipWithoutWrapping) {
    Surface s = Target(20, 10);
    s.ForeColor = 0xFFFFFF;
    Line(s, -30, 2, 50, 2);
    Line(s, 15, -40, 15, 40, 0x000000);   // black cuts the white line
    Line(s, 25, 5, 60, 9);                // wholly outside
    for (int x = 0; x < 20; ++x) EXPECT_EQ(s.Row(2)[x], x == 15 ? 0 : 255) << x;
    EXPECT_EQ(Ink(s).n, 19);
    s.DrawWidth = 11;
    Line(s, -100, -100, -20, -20);   // the pen's reach stays off the surface too
    EXPECT_EQ(Ink(s).n, 19);
}

TEST(Boxes, FilledBoxCoversBothCornersInAnyOrderAndClips) {
    Surface s = Target(20, 20);
    LineBoxFilled(s, 12, 15, 4, 3);
    Box b = Ink(s);
    EXPECT_EQ(b.x0, 4);
    EXPECT_EQ(b.x1, 12);
    EXPECT_EQ(b.y0, 3);
    EXPECT_EQ(b.y1, 15);
    EXPECT_EQ(b.n, 9 * 13);
    EXPECT_EQ(s.Row(3)[4], NearestIndex(RGB(255, 255, 0)));
    EXPECT_EQ(s.CurrentX, 4);
    EXPECT_EQ(s.CurrentY, 3);
    // The beam of boss 129 runs to y 461, one past the bottom row.
    Surface t = Target(20, 20);
    LineBoxFilled(t, -5, 10, 5, 461);
    EXPECT_EQ(Ink(t).n, 6 * 10);
}

TEST(Boxes, OutlineBoxDrawsOnlyTheEdge) {
    Surface s = Target(20, 20);
    LineBox(s, 2, 3, 10, 8);
    EXPECT_EQ(Ink(s).n, 2 * 9 + 2 * 4);
    EXPECT_EQ(s.Row(5)[6], kBg);
}

TEST(Points, PSetDrawsOnePixelAndMovesThePosition) {
    Surface s = Target(10, 10);
    PSet(s, 3, 4);
    PSet(s, 6.6, 1.4, 0xFFFFFF);
    PSet(s, -1, 4);
    PSet(s, 10, 4);
    EXPECT_EQ(s.Row(4)[3], NearestIndex(s.ForeColor));
    EXPECT_EQ(s.Row(1)[7], 255);
    EXPECT_EQ(Ink(s).n, 2);
    EXPECT_EQ(s.CurrentX, 10);
    EXPECT_EQ(s.CurrentY, 4);
}

TEST(Circles, FilledCircleReachesTheRadiusAndNoFurther) {
    for (double r : {0.0, 1.0, 2.0, 10.0, 16.0, 60.0}) {
        SCOPED_TRACE(r);
        Surface s = Target(200, 200);
        Circle(s, 100, 100, r);
        Box b = Ink(s);
        int ri = static_cast<int>(r);
        EXPECT_EQ(b.x0, 100 - ri);
        EXPECT_EQ(b.x1, 100 + ri);
        EXPECT_EQ(b.y0, 100 - ri);
        EXPECT_EQ(b.y1, 100 + ri);
        // Solid: every row is one unbroken run, so the disc has no holes.
        for (int y = b.y0; y <= b.y1; ++y) {
            int first = -1, last = -1, n = 0;
            for (int x = 0; x < 200; ++x)
                if (s.Row(y)[x] != kBg) last = x, n++, first = first < 0 ? x : first;
            EXPECT_EQ(n, last - first + 1) << "row " << y;
        }
        EXPECT_EQ(s.CurrentX, 100);
        EXPECT_EQ(s.CurrentY, 100);
    }
}

TEST(Circles, OutlineInForeColourInsideInFillColourOnlyWhenSolid) {
    const uint8_t fore = NearestIndex(0xFFFFFF), fill = NearestIndex(0x000000) ^ 0;
    Surface s = Target(60, 60);
    s.ForeColor = 0xFFFFFF;
    s.FillColor = 0x000000;
    s.Resize(60, 60, 9);   // a background the black fill can be seen on
    Circle(s, 30, 30, 12);
    EXPECT_EQ(s.Row(30)[18], fore);
    EXPECT_EQ(s.Row(30)[42], fore);
    EXPECT_EQ(s.Row(18)[30], fore);
    EXPECT_EQ(s.Row(30)[30], fill);
    EXPECT_EQ(s.Row(30)[25], fill);
    EXPECT_EQ(s.Row(30)[17], 9);
    EXPECT_EQ(s.Row(5)[5], 9);

    // Unfilled (the main window's style): the inside is left alone, the ring is closed.
    Surface w = Target(60, 60);
    w.FillStyle = vbFSTransparent;
    Circle(w, 30, 30, 12, 0xFFFFFF);
    EXPECT_EQ(w.Row(30)[30], kBg);
    EXPECT_EQ(w.Row(30)[18], 255);
    for (int y = 18; y <= 42; ++y) {
        int n = RunAcrossRow(w, y);
        EXPECT_TRUE(n >= 2 || y == 18 || y == 42) << "row " << y;
    }
    // A ring of radius r crosses every row and column of its box exactly
    // twice (at the middle once): no gaps a straight path could slip through.
    for (int x = 18; x <= 42; ++x) EXPECT_GE(RunDownColumn(w, x), 1) << "column " << x;
}

TEST(Circles, PartlyOffTheSurfaceIsClipped) {
    Surface s = Target(40, 40);
    Circle(s, 0, 39, 60);   // the boss's blast disc covers the corner
    EXPECT_EQ(Ink(s).n, 40 * 40);
    Surface t = Target(40, 40);
    Circle(t, -200, -200, 60);
    EXPECT_EQ(Ink(t).n, 0);
}

TEST(Text, PrintAtPutsTheTopLeftCornerAtThePoint) {
    InitSurfaces();
    const uint8_t bg = 5;
    Ksmap.px.assign(Ksmap.px.size(), bg);
    PrintAt(70, 270, "Shooting Ratio:");
    Box b = Ink(Ksmap, bg);
    // The black point at (70, 270) is part of the box; the glyphs lie within
    // one 16-pixel line and one 10-pixel cell per character.
    EXPECT_EQ(Ksmap.Row(270)[70], 0);
    EXPECT_GE(b.x0, 69);
    EXPECT_LE(b.x1, 70 + TextWidth("Shooting Ratio:"));
    EXPECT_EQ(b.y0, 270);
    EXPECT_LT(b.y1, 270 + TextHeight());
    EXPECT_GT(b.n, 60);
    // Ink is the fore colour; every other pixel keeps its background.
    for (int y = 0; y < Ksmap.h; ++y)
        for (int x = 0; x < Ksmap.w; ++x) {
            uint8_t v = Ksmap.Row(y)[x];
            if (x == 70 && y == 270) continue;
            ASSERT_TRUE(v == bg || v == NearestIndex(RGB(255, 255, 0))) << x << "," << y;
        }
    EXPECT_EQ(Ksmap.CurrentX, 0);
    EXPECT_EQ(Ksmap.CurrentY, 270 + TextHeight());
}

TEST(Text, PrintContinuesOneLineLowerFromTheLeftEdge) {
    Surface s = Target(200, 60);
    s.CurrentX = 30;
    s.CurrentY = 4;
    Print(s, "AB");
    Box first = Ink(s);
    Print(s, "AB");
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 4 + 2 * TextHeight());
    Box both = Ink(s);
    EXPECT_GE(first.x0, 29);
    EXPECT_LE(both.x0, 1);           // the second line starts at x 0
    EXPECT_GE(both.y1, 4 + TextHeight());
    EXPECT_EQ(TextWidth("Easy  : 123"), 11 * TextWidth("x"));   // fixed pitch
}

TEST(Text, GlyphsAreDistinctAndSpacesAreBlank) {
    auto render = [](const char* t) {
        Surface s = Target(20, 20);
        s.CurrentX = 2;
        Print(s, t);
        return s.px;
    };
    EXPECT_EQ(render(" "), std::vector<uint8_t>(400, kBg));
    EXPECT_NE(render("O"), render("0"));
    EXPECT_NE(render("l"), render("1"));
    EXPECT_NE(render("."), render(","));
}

TEST(Text, TextOffTheEdgesIsClippedWithoutWrapping) {
    Surface s = Target(40, 40);
    s.CurrentX = 25;
    s.CurrentY = 30;
    Print(s, "WWWWW");
    Box b = Ink(s);
    EXPECT_GE(b.x0, 24);   // nothing wrapped round to the left edge
    EXPECT_LT(b.y1, 40);
    Surface t = Target(40, 40);
    t.CurrentX = -35;
    t.CurrentY = -8;
    Print(t, "MMMMMM");
    EXPECT_GT(Ink(t).n, 0);
    EXPECT_LT(Ink(t).y1, 8);
    t.CurrentX = 0;
    t.CurrentY = 500;
    Print(t, "far below");   // the staff roll starts below the playfield
}
