// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures: the table's sizes, the sheet masks, the frames, the palette.
#include "media/embedded.h"
#include "media/render/palette.h"
#include "media/render/picture_table.h"
#include "play/enemy/catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    int w, h;
    int frameW;   // frame width of a two-row sheet; 0 for a picture without a mask row
};

// The picture table, each masked sheet with the frame width its frames are
// cut by: its own, or for an enemy sheet its kind's; a boss sheet, and the
// sheet of a kind whose frame grows, is one frame as wide as the sheet.
std::vector<Entry> Table() {
    std::vector<Entry> t;
    for (const kv::PictureSpec& s : kv::kPictureTable) {
        int frameW = 0;
        if (s.masked && s.frameW) frameW = s.frameW;
        else if (s.masked && s.bitmap >= 200 && s.bitmap < 300) frameW = kv::KindOf(s.bitmap - 200)->FrameW;
        if (s.masked && frameW == 0) frameW = s.w;   // a boss, or a kind whose frame grows to the whole sheet
        t.push_back({s.name, s.w, s.h, frameW});
    }
    return t;
}

uint8_t At(const kv::EmbeddedPicture& p, int x, int y) { return p.px[static_cast<size_t>(y) * p.w + x]; }

// Pixels of frame f of a two-row sheet (image row) that are not black.
int LitPixels(const kv::EmbeddedPicture& p, int fw, int f) {
    int n = 0;
    for (int y = 0; y < p.h / 2; ++y)
        for (int x = f * fw; x < (f + 1) * fw; ++x) n += At(p, x, y) != 0;
    return n;
}

TEST(Pictures, EveryTablePictureIsBuiltInAtItsSize) {
    for (const Entry& e : Table()) {
        const kv::EmbeddedPicture* p = kv::FindEmbeddedPicture(e.name.c_str());
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->w, e.w) << e.name;
        EXPECT_EQ(p->h, e.h) << e.name;
        EXPECT_NE(p->px, nullptr) << e.name;
    }
    EXPECT_EQ(kv::FindEmbeddedPicture("chrEnemy30"), nullptr);
    EXPECT_EQ(kv::FindEmbeddedPicture("chrBoss6"), nullptr);
    EXPECT_EQ(kv::FindEmbeddedPicture(""), nullptr);
}

TEST(Pictures, MaskRowMatchesImageRowExactly) {
    for (const Entry& e : Table()) {
        if (e.frameW == 0) continue;
        const kv::EmbeddedPicture* p = kv::FindEmbeddedPicture(e.name.c_str());
        ASSERT_NE(p, nullptr) << e.name;
        int half = p->h / 2;
        int bad = 0;
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < p->w; ++x) {
                uint8_t img = At(*p, x, y), mask = At(*p, x, y + half);
                // white mask exactly over black image, black mask under every coloured pixel
                bool ok = (mask == 255 && img == 0) || (mask == 0);
                bad += !ok;
            }
        EXPECT_EQ(bad, 0) << e.name << ": pixels breaking the mask convention";
    }
}

TEST(Pictures, NoFrameOfASheetIsBlank) {
    for (const Entry& e : Table()) {
        if (e.frameW == 0) continue;
        const kv::EmbeddedPicture* p = kv::FindEmbeddedPicture(e.name.c_str());
        ASSERT_NE(p, nullptr) << e.name;
        for (int f = 0; f < p->w / e.frameW; ++f) EXPECT_GT(LitPixels(*p, e.frameW, f), 0) << e.name << " frame " << f;
    }
}

TEST(Pictures, OpaquePicturesAreNotBlank) {
    for (const Entry& e : Table()) {
        if (e.frameW != 0) continue;
        const kv::EmbeddedPicture* p = kv::FindEmbeddedPicture(e.name.c_str());
        ASSERT_NE(p, nullptr) << e.name;
        int lit = 0;
        for (int i = 0; i < p->w * p->h; ++i) lit += p->px[i] != 0;
        EXPECT_GT(lit, p->w * p->h / 20) << e.name;
    }
}

bool FramesDiffer(const kv::EmbeddedPicture& p, int fw, int a, int b) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < fw; ++x)
            if (At(p, a * fw + x, y) != At(p, b * fw + x, y)) return true;
    return false;
}

TEST(Pictures, AnimatedSheetsChangeFromFrameToFrame) {
    // spinning and turning kinds, the banking ship, the bullets, the unfolding and flapping kinds
    const std::vector<std::pair<std::string, int>> sheets = {
        {"chrEnemy0", 32},  {"chrEnemy1", 32},  {"chrEnemy2", 32},  {"chrEnemy3", 56},  {"chrEnemy5", 48},
        {"chrEnemy6", 32},  {"chrEnemy8", 32},  {"chrEnemy9", 40},  {"chrEnemy11", 24}, {"chrEnemy13", 32},
        {"chrEnemy15", 32}, {"chrEnemy17", 52}, {"chrEnemy18", 64}, {"chrEnemy20", 56}, {"chrEnemy21", 32},
        {"chrEnemy22", 40}, {"chrEnemy26", 96}, {"chrEnemy28", 32}, {"chrMychr", 32},   {"chrBomb", 48},
        {"chrHibana", 24},  {"chrEntama0", 8},  {"chrEntama1", 12}, {"chrEntama2", 16}, {"chrEntama3", 16},
        {"chrEntama4", 24}};
    for (const auto& [name, fw] : sheets) {
        const kv::EmbeddedPicture* p = kv::FindEmbeddedPicture(name.c_str());
        ASSERT_NE(p, nullptr) << name;
        int n = p->w / fw;
        for (int f = 0; f < n; ++f) EXPECT_TRUE(FramesDiffer(*p, fw, f, (f + 1) % n)) << name << " frames " << f;
    }
}

TEST(Pictures, SparksShrinkFromFirstToLastFrame) {
    const kv::EmbeddedPicture* p = kv::FindEmbeddedPicture("chrHibana");
    ASSERT_NE(p, nullptr);
    for (int f = 0; f + 1 < 8; ++f) EXPECT_GT(LitPixels(*p, 24, f), LitPixels(*p, 24, f + 1)) << "frame " << f;
}

int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
    return d;
}
int NearestDistance(uint32_t rgb) {
    int best = 1 << 30;
    for (uint32_t c : kv::kPalette) best = std::min(best, Distance(c, rgb));
    return best;
}

TEST(Pictures, TheTitleStandsOnThePlayfieldsBlack) {
    // Drawn with SRCPAINT over the stars: any near-black ground shows as a box.
    const kv::EmbeddedPicture* p = kv::FindEmbeddedPicture("picTitle");
    ASSERT_NE(p, nullptr);
    struct Band { int x, y, w, h; };
    const Band grounds[] = {{0, 0, 200, 8}, {0, 118, 256, 10}, {0, 0, 3, 128}, {253, 40, 3, 88}};
    for (const Band& b : grounds)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) ASSERT_EQ(At(*p, x, y), 0) << x << "," << y;
}

TEST(Palette, BlackAndWhiteAtTheEnds) {
    EXPECT_EQ(kv::kPalette[0], 0x000000u);
    EXPECT_EQ(kv::kPalette[255], 0xFFFFFFu);
    for (int i = 1; i < 255; ++i) {
        EXPECT_NE(kv::kPalette[i], 0x000000u) << i;
        EXPECT_NE(kv::kPalette[i], 0xFFFFFFu) << i;
    }
}

TEST(Palette, EffectColoursHaveNearNeighbours) {
    // the colours the effects draw in: the final blast's yellows, the hit burst's
    // reds, the fourth boss's grey scan lines, and the few fixed colours
    for (int t = 1; t <= 85; ++t) EXPECT_LE(NearestDistance(static_cast<uint32_t>(3 * t * 0x010100)), 8) << "yellow " << t;
    for (int r = 110; r <= 255; ++r) EXPECT_LE(NearestDistance(static_cast<uint32_t>(r * 0x010100)), 8) << "disc " << r;
    for (int r = 120; r <= 255; r += 20) EXPECT_LE(NearestDistance(static_cast<uint32_t>(r << 16)), 10) << "red " << r;
    for (int b = 0; b <= 84; ++b) EXPECT_LE(NearestDistance(static_cast<uint32_t>(3 * b * 0x010101)), 4) << "grey " << b;
    for (uint32_t c : {0xFFFF00u, 0xFF0000u, 0x808080u, 0xC0C0C0u}) EXPECT_EQ(NearestDistance(c), 0) << std::hex << c;
}

} // namespace
