// SPDX-License-Identifier: GPL-3.0-or-later
// Block copies: raster operations, clipping, scaling.
#include <gtest/gtest.h>

#include <string>

#include "media/render/surface.h"

using namespace kv;

namespace {

Surface Target(int w, int h, uint8_t fill = 0) {
    Surface s;
    s.Resize(w, h, fill);
    s.ResetProperties();
    return s;
}

Picture FromRows(std::initializer_list<std::vector<uint8_t>> rows) {
    Picture p;
    p.Resize(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const auto& r : rows) {
        for (size_t x = 0; x < r.size(); ++x) p.Row(y)[x] = r[x];
        ++y;
    }
    return p;
}

// A picture whose every pixel is distinct (value = 1 + x + w y, never 0).
Picture Numbered(int w, int h) {
    Picture p;
    p.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Row(y)[x] = static_cast<uint8_t>(1 + x + w * y);
    return p;
}

std::string Dump(const Picture& p) {
    std::string s;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) s += std::to_string(p.Row(y)[x]) + " ";
        s += "\n";
    }
    return s;
}

} // namespace

TEST(BitBlt, RasterOperationsCombinePixelByPixel) {
    const std::vector<uint8_t> dst = {0x00, 0xFF, 0x0F, 0xA5, 0x3C};
    const std::vector<uint8_t> src = {0xFF, 0x00, 0xF0, 0x5A, 0x3C};
    struct Case { uint32_t rop; std::vector<uint8_t> want; } cases[] = {
        {SRCCOPY, {0xFF, 0x00, 0xF0, 0x5A, 0x3C}},
        {SRCAND, {0x00, 0x00, 0x00, 0x00, 0x3C}},
        {SRCPAINT, {0xFF, 0xFF, 0xFF, 0xFF, 0x3C}},
        {SRCINVERT, {0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {BLACKNESS, {0, 0, 0, 0, 0}},
        {WHITENESS, {255, 255, 255, 255, 255}},
    };
    Picture s = FromRows({src});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rop);
        Surface d = Target(5, 1);
        d.px = dst;
        BitBlt(d, 0, 0, 5, 1, s, 0, 0, c.rop);
        EXPECT_EQ(d.px, c.want);
    }
}

TEST(BitBlt, FillsIgnoreTheSource) {
    // The frame start passes the surface itself; an empty picture does as well.
    Picture none;
    Surface d = Target(4, 3, 7);
    BitBlt(d, 1, 1, 2, 1, none, 0, 0, WHITENESS);
    EXPECT_EQ(Dump(d), "7 7 7 7 \n7 255 255 7 \n7 7 7 7 \n");
    BitBlt(d, 0, 0, 4, 3, d, 0, 0, BLACKNESS);
    EXPECT_EQ(d.px, std::vector<uint8_t>(12, 0));
}

TEST(BitBlt, MaskThenImageKeepsTheBackgroundWhereTheSpriteIsTransparent) {
    // A 3 x 1 sprite: opaque in the middle only; its image row is black
    // elsewhere and its mask row white elsewhere.
    Picture sheet = FromRows({{0, 0x47, 0}, {255, 0, 255}});
    Surface bg = Target(3, 1);
    bg.px = {0x12, 0x34, 0x56};

    Surface masked = bg;
    BitBlt(masked, 0, 0, 3, 1, sheet, 0, 1, SRCAND);
    BitBlt(masked, 0, 0, 3, 1, sheet, 0, 0, SRCPAINT);
    EXPECT_EQ(masked.px, (std::vector<uint8_t>{0x12, 0x47, 0x56}));

    // With the mask pass off the sprite's colour is OR-ed onto what lies below.
    Surface unmasked = bg;
    BitBlt(unmasked, 0, 0, 3, 1, sheet, 0, 0, SRCPAINT);
    EXPECT_EQ(unmasked.px, (std::vector<uint8_t>{0x12, 0x34 | 0x47, 0x56}));
}

TEST(BitBlt, XorTwiceRestoresTheTarget) {
    Picture src = Numbered(6, 5);
    Surface d = Target(8, 8);
    for (size_t i = 0; i < d.px.size(); ++i) d.px[i] = static_cast<uint8_t>(i * 37);
    Surface before = d;
    BitBlt(d, 1, 2, 6, 5, src, 0, 0, SRCINVERT);
    EXPECT_NE(d.px, before.px);
    BitBlt(d, 1, 2, 6, 5, src, 0, 0, SRCINVERT);
    EXPECT_EQ(d.px, before.px);
}

TEST(BitBlt, ClipsOnEveryEdgeAndNeverWraps) {
    const int W = 10, H = 8;
    Picture src = Numbered(4, 4);
    struct Case { int x, y, w, h, sx, sy; } cases[] = {
        {-2, 1, 4, 4, 0, 0},     // left edge
        {8, 1, 4, 4, 0, 0},      // right edge
        {3, -3, 4, 4, 0, 0},     // top edge
        {3, 6, 4, 4, 0, 0},      // bottom edge
        {-3, -3, 4, 4, 0, 0},    // top-left corner
        {8, 6, 4, 4, 0, 0},      // bottom-right corner
        {-4, 0, 4, 4, 0, 0},     // just outside on each side
        {10, 0, 4, 4, 0, 0},
        {0, -4, 4, 4, 0, 0},
        {0, 8, 4, 4, 0, 0},
        {-500, -500, 4, 4, 0, 0},
        {2, 2, 6, 6, 0, 0},      // block larger than the source: only the source is read
        {2, 2, 3, 3, -1, -2},    // source corner outside the source
        {2, 2, 3, 3, 2, 2},      // source running off its far edges
        {-1, 3, 12, 1, 0, 0},    // wider than the target
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << "," << c.sy);
        Surface d = Target(W, H, 0);
        BitBlt(d, c.x, c.y, c.w, c.h, src, c.sx, c.sy, SRCCOPY);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int qx = c.sx + x - c.x, qy = c.sy + y - c.y;
                bool inBlock = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                bool inSrc = qx >= 0 && qy >= 0 && qx < src.w && qy < src.h;
                uint8_t want = inBlock && inSrc ? src.Row(qy)[qx] : 0;
                ASSERT_EQ(d.Row(y)[x], want) << "at " << x << "," << y << "\n" << Dump(d);
            }
    }
}

TEST(BitBlt, ACopyWithinOnePictureReadsBeforeItWrites) {
    Surface d = Target(6, 1);
    d.px = {1, 2, 3, 4, 5, 6};
    BitBlt(d, 2, 0, 4, 1, d, 0, 0, SRCCOPY);
    EXPECT_EQ(d.px, (std::vector<uint8_t>{1, 2, 1, 2, 3, 4}));
    BitBlt(d, 0, 0, 4, 1, d, 1, 0, SRCPAINT);
    EXPECT_EQ(d.px, (std::vector<uint8_t>{1 | 2, 2 | 1, 1 | 2, 2 | 3, 3, 4}));
}

TEST(PaintPicture, WholeFactorEnlargementRepeatsEachPixelAsABlock) {
    // The big explosion: a 48 x 48 frame as 144 x 144, every pixel a 3 x 3 block.
    Picture sheet;
    sheet.Resize(96, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 96; ++x) sheet.Row(y)[x] = static_cast<uint8_t>((x * 7 + y * 13) | 1);
    Surface d = Target(200, 200);
    PaintPicture(d, sheet, 20, 30, 144, 144, 48, 0, 48, 48, SRCCOPY);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            bool in = x >= 20 && x < 164 && y >= 30 && y < 174;
            uint8_t want = in ? sheet.Row((y - 30) / 3)[48 + (x - 20) / 3] : 0;
            ASSERT_EQ(d.Row(y)[x], want) << x << "," << y;
        }
}

TEST(PaintPicture, EnlargementCombinesByTheRasterOperation) {
    Picture sheet = FromRows({{0x0F, 0xF0}});
    Surface d = Target(4, 2, 0x3C);
    PaintPicture(d, sheet, 0, 0, 4, 2, 0, 0, 2, 1, SRCAND);
    EXPECT_EQ(Dump(d), "12 12 48 48 \n12 12 48 48 \n");
    PaintPicture(d, sheet, 0, 0, 4, 2, 0, 0, 2, 1, SRCPAINT);
    EXPECT_EQ(Dump(d), "15 15 240 240 \n15 15 240 240 \n");
}

TEST(PaintPicture, ShrinkingKeepsThePixelUnderEachTargetCentre) {
    Picture src = Numbered(4, 4);   // rows 1..4, 5..8, 9..12, 13..16
    Surface d = Target(3, 3);
    PaintPicture(d, src, 0, 0, 2, 2, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(Dump(d), "6 8 0 \n14 16 0 \n0 0 0 \n");
    // The intro captions shrink in one direction only (115 x 32 to 115 x h).
    Picture cap = Numbered(3, 8);
    Surface e = Target(3, 2);
    PaintPicture(e, cap, 0, 0, 3, 2, 0, 0, 3, 8, SRCCOPY);
    EXPECT_EQ(Dump(e), "7 8 9 \n19 20 21 \n");
}

TEST(PaintPicture, FractionalSizesAreUsedInWholePixels) {
    Picture src = Numbered(2, 2);
    Surface a = Target(10, 10), b = Target(10, 10);
    PaintPicture(a, src, 2.4, 1.6, 3.6, 4.4, 0, 0, 2, 2, SRCCOPY);   // as (2, 2, 4, 4)
    PaintPicture(b, src, 2, 2, 4, 4, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(Dump(a), Dump(b));
}

TEST(PaintPicture, ClippedScalingDrawsTheVisiblePartOfTheWholePicture) {
    // Drawn partly outside, each visible pixel is the one the whole drawing
    // would have there (no restart of the scaling at the edge).
    Picture src = Numbered(5, 7);
    struct Case { int x, y, w, h; } cases[] = {{-7, -5, 13, 17}, {6, 4, 13, 17}, {-20, 3, 40, 3}, {-3, -3, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        Surface small = Target(12, 10), big = Target(112, 110);
        PaintPicture(small, src, c.x, c.y, c.w, c.h, 0, 0, 5, 7, SRCCOPY);
        PaintPicture(big, src, c.x + 50, c.y + 50, c.w, c.h, 0, 0, 5, 7, SRCCOPY);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) ASSERT_EQ(small.Row(y)[x], big.Row(y + 50)[x + 50]) << x << "," << y;
    }
}

TEST(PaintPicture, EmptyOrNegativeSizesDrawNothing) {
    Picture src = Numbered(2, 2);
    Surface d = Target(4, 4);
    PaintPicture(d, src, 0, 0, 0, 4, 0, 0, 2, 2);
    PaintPicture(d, src, 0, 0, 4, 0.4, 0, 0, 2, 2);
    PaintPicture(d, src, 0, 0, -4, 4, 0, 0, 2, 2);
    PaintPicture(d, src, 0, 0, 4, 4, 0, 0, 0, 2);
    EXPECT_EQ(d.px, std::vector<uint8_t>(16, 0));
}
