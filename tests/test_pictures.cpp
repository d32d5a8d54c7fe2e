// SPDX-License-Identifier: GPL-3.0-or-later
// The picture table and the loading of the built-in pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "media/embedded.h"
#include "media/render/pictures.h"

using namespace kv;

// Holds the picture table to three checks: its entries agree with themselves, the embedded
// pictures have the sizes it gives, and LoadPictures() leaves each Picture at that size.
// PictureTable() hands back the entries and sets n to their count, and each loop walks them in
// that way. Only the last test needs loaded pixels, so it calls LoadPictures() first.
TEST(PictureTable, LayoutsFitTheirPictures) {
    int n = 0;
    const PictureEntry* t = PictureTable(n);
    std::set<std::string> names;
    std::set<const Picture*> pics;
    for (int i = 0; i < n; ++i) {
        const PictureEntry& p = t[i];
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(names.insert(p.name).second) << "name twice";
        EXPECT_TRUE(pics.insert(p.pic).second) << "picture twice";
        EXPECT_GT(p.w, 0);
        EXPECT_GT(p.h, 0);
        // Masked sheets hold the image row above the mask row, frame for frame.
        if (p.masked) EXPECT_EQ(p.frameH * 2, p.h);
        else EXPECT_LE(p.frameH, p.h);
        EXPECT_LE(p.frames * p.frameW, p.w);
        // Compares addresses, so the lookup has to return this very entry and not merely one with
        // equal fields.
        EXPECT_EQ(FindPictureEntry(p.name), &p);
        EXPECT_EQ(p.pic, &Pic(p.id));
    }
    EXPECT_FALSE(FindPictureEntry("chrEnemy14")->masked);   // drawn opaque, black included
    EXPECT_FALSE(FindPictureEntry("chrEnemy27")->masked);
    EXPECT_TRUE(FindPictureEntry("chrEnemy12")->masked);
    EXPECT_EQ(FindPictureEntry("chrEnemy14")->h, 602);
    EXPECT_EQ(FindPictureEntry("chrBoss3")->bitmap, 303);
    EXPECT_EQ(FindPictureEntry("chrEnemy27")->pic, &Pic(EnemySheet(27)));
    EXPECT_EQ(FindPictureEntry("nothing"), nullptr);
}

TEST(PictureTable, BuiltInPicturesHaveTheirTableSizes) {
    // A wrong size here is a broken art build, not something to stretch.
    int n = 0;
    const PictureEntry* t = PictureTable(n);
    for (int i = 0; i < n; ++i) {
        const EmbeddedPicture* e = FindEmbeddedPicture(t[i].name);
        // An entry without an embedded picture is passed over, so a pass here does not mean that
        // each entry has one.
        if (!e) continue;
        EXPECT_EQ(e->w, t[i].w) << t[i].name;
        EXPECT_EQ(e->h, t[i].h) << t[i].name;
        EXPECT_NE(e->px, nullptr) << t[i].name;
    }
}

TEST(LoadPictures, EveryPictureTakesItsTableSize) {
    LoadPictures();
    int n = 0;
    const PictureEntry* t = PictureTable(n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(t[i].name);
        EXPECT_EQ(t[i].pic->w, t[i].w);
        EXPECT_EQ(t[i].pic->h, t[i].h);
        // Has to stop the test on a mismatch: the memcmp below reads px.size() bytes from the
        // embedded picture as well.
        ASSERT_EQ(t[i].pic->px.size(), static_cast<size_t>(t[i].w) * t[i].h);
        if (const EmbeddedPicture* e = FindEmbeddedPicture(t[i].name)) {
            EXPECT_EQ(0, std::memcmp(t[i].pic->px.data(), e->px, t[i].pic->px.size()));
        }
    }
    EXPECT_EQ(Pic(PicId::chrBomb).w, 384);
    EXPECT_EQ(Pic(EntamaSheet(2)).h, 96);
}
