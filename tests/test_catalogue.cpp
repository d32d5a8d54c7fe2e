// SPDX-License-Identifier: GPL-3.0-or-later
// The kind catalogue against the picture table and against what the kinds
// draw: a row that names another kind's sheet, a frame size that is not the
// sheet's, or a boss whose row is not the frame it draws is caught here.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/world.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/catalogue.h"
#include "play/enemy/table.h"
#include "support/enemy_fixture.h"

namespace kv::test {
namespace {

std::vector<int> AllKinds() {
    std::vector<int> kinds;
    for (int k = 0; k < kKindCount; ++k) kinds.push_back(k);
    for (int k = kFirstBoss; k < kKindLimit; ++k) kinds.push_back(k);
    return kinds;
}

PicId OwnSheet(int kind) { return kind < kKindCount ? EnemySheet(kind) : BossSheet(kind - kFirstBoss); }

TEST(Catalogue, EachRowIsItsOwnKindsWithItsOwnSheetsFrame) {
    for (int k : AllKinds()) {
        SCOPED_TRACE(k);
        const KindDef* row = KindOf(k);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Kind, k);
        EXPECT_STREQ(PictureRow(row->Sheet).name, PictureRow(OwnSheet(k)).name);
        const PictureSpec& sheet = PictureRow(row->Sheet);
        EXPECT_EQ(row->FrameW, sheet.frameW);
        EXPECT_EQ(row->FrameH, sheet.frameH);
        EXPECT_NE(row->Run, nullptr);
        EXPECT_NE(row->Start, nullptr);
        EXPECT_EQ(row->OwnEntry, k >= kFirstBoss);
    }
}

TEST(Catalogue, KindsTheTableDrawsAreAsLargeAsOneFrame) {
    // The table draws W x H of the sheet: for every kind it draws, that is
    // one whole frame. The rest draw themselves (or start immune with W 0),
    // so their W and H are the hit box only.
    const std::vector<int> drawnBySelf = {12, 14, 19, 21, 24, 27, 29};
    for (int k = 0; k < kKindCount; ++k) {
        if (std::count(drawnBySelf.begin(), drawnBySelf.end(), k)) continue;
        SCOPED_TRACE(k);
        const KindDef& row = *KindOf(k);
        const PictureSpec& sheet = PictureRow(row.Sheet);
        EXPECT_EQ(row.W, sheet.frameW);
        EXPECT_EQ(row.H, sheet.frameH);
        EXPECT_TRUE(sheet.masked);
    }
}

// Each boss's sheet painted as one colour over an opaque mask, so whatever
// the boss draws of it shows on the playfield as exactly that colour.
class BossFrames : public EnemyTest {
protected:
    static constexpr uint8_t kMark = 77;

    void SetUp() override {
        EnemyTest::SetUp();
        for (int b = 0; b < kBossCount; ++b) {
            Picture& p = Pic(BossSheet(b));
            saved_.push_back(p);
            const PictureSpec& layout = PictureRow(BossSheet(b));
            p.Resize(layout.w, layout.h);
            for (int y = 0; y < layout.h; ++y) std::fill_n(p.Row(y), layout.w, y < layout.frameH ? kMark : uint8_t{0});
        }
    }
    void TearDown() override {
        for (int b = 0; b < kBossCount; ++b) Pic(BossSheet(b)) = saved_[b];
        EnemyTest::TearDown();
    }

    // The box of marked pixels on the playfield; empty (w 0) when there are none.
    struct Box {
        int x0 = 0, y0 = 0, w = 0, h = 0;
    };
    static Box Marked() {
        int x0 = Ksmap.w, y0 = Ksmap.h, x1 = -1, y1 = -1;
        for (int y = 0; y < Ksmap.h; ++y)
            for (int x = 0; x < Ksmap.w; ++x)
                if (Ksmap.Row(y)[x] == kMark) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

private:
    std::vector<Picture> saved_;
};

TEST_F(BossFrames, EachBossDrawsTheFrameOfItsRow) {
    for (int k = kFirstBoss; k < kKindLimit; ++k) {
        SCOPED_TRACE(k);
        ResetWorld();
        world.GameMode = Play;
        Spawn(static_cast<int16_t>(k), 0, 0, 3);
        const KindDef& row = *KindOf(k);
        // The largest frame drawn whole (clear of the playfield's edges) in
        // the boss's first few seconds, entrance and growth included.
        int w = 0, h = 0;
        for (int frame = 0; frame < 400 && world.CurEnemy.Life > 0; ++frame) {
            BitBlt(Ksmap, 0, 0, Ksmap.w, Ksmap.h, Ksmap, 0, 0, BLACKNESS);
            row.Run(world.CurEnemy);
            const Box b = Marked();
            if (b.w == 0 || b.x0 == 0 || b.y0 == 0 || b.x0 + b.w == Ksmap.w || b.y0 + b.h == Ksmap.h) continue;
            w = std::max(w, b.w);
            h = std::max(h, b.h);
        }
        EXPECT_EQ(w, row.FrameW);
        EXPECT_EQ(h, row.FrameH);
    }
}

} // namespace
} // namespace kv::test
