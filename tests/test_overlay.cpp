// SPDX-License-Identifier: GPL-3.0-or-later
// The practice overlays: the boxes they show are the ones the collision code
// tests, and they change nothing but what is drawn over a copy of the frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/program_state.h"
#include "base/replay_world.h"
#include "base/world.h"
#include "game/overlay.h"
#include "media/render/surface.h"
#include "platform/headless/autopilot.h"
#include "play/player/collide.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;

namespace {

class Overlay : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.GameMode = Play;
        world.Shield = 100;
        world.MyX = 150;
        world.MyY = 300;
        settings.dsflgDots = 0;
    }
    void AutopilotFrames(int n, Surface* overlaid) {
        for (int i = 0; i < n; ++i) {
            plat->BeginFrame();
            Autopilot(*plat);
            RunFrame();
            plat->EndFrame();
            if (overlaid) DrawOverlays(*overlaid, Ksmap, {true, true});
        }
    }
};

// Every shot centre around an enemy's box, and every bullet around the ship's
// core: a hit exactly where the box drawn says.
TEST_F(Overlay, TheBoxesShownAreTheOnesTheHitsAreTestedWith) {
    for (int cy = 96; cy <= 134; ++cy)
        for (int cx = 98; cx <= 123; ++cx) {
            for (Entama& t : world.Entamas) t.Frame = -1;
            Enemy& e = world.Enemies[0];
            e = Enemy{};
            e.X = 100, e.Y = 100, e.W = 21, e.H = 30, e.Life = 5, e.Kind = 3;
            for (Mytama& m : world.Mytamas) m.Y = -16;
            world.Mytamas[0] = {static_cast<int16_t>(cx - 4), static_cast<int16_t>(cy - 8), 0, -20};
            CheckHits();
            EXPECT_EQ(e.Life == 4, EnemyHitBox(e).Contains(cx, cy)) << cx << "," << cy;
        }
    for (int by = world.MyY; by <= world.MyY + 30; ++by)
        for (int bx = world.MyX; bx <= world.MyX + 30; ++bx) {
            for (Entama& t : world.Entamas) t.Frame = -1;
            Entama& t = world.Entamas[0];
            t = Entama{};
            t.X = bx * 10000 + 9999, t.Y = by * 10000, t.W = 6, t.H = 4, t.Frame = 0;
            const HitBox box = BulletHitBox(t);
            world.MyHit = 0;
            world.Shield = 100;
            CheckHits();
            EXPECT_EQ(world.Shield == 92, box.Overlaps(ShipCoreBox())) << bx << "," << by;
        }
}

TEST_F(Overlay, TheInputDisplayLightsTheStickCellAndTheButtonsHeld) {
    struct Case { int16_t dx, dy, b1, b2; };
    const Case cases[] = {{0, 0, 0, 0}, {-1, -1, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 0}};
    const uint8_t lit = NearestIndex(0x0000FFFF);
    Surface shown;
    for (const Case& c : cases) {
        programState.shipInput = {c.dx, c.dy, c.b1, c.b2};
        DrawOverlays(shown, Ksmap, {false, true});
        auto at = [&](int x, int y) { return shown.Row(y)[x] == lit; };
        for (int row = -1; row <= 1; ++row)
            for (int col = -1; col <= 1; ++col)
                EXPECT_EQ(at(kInputLeft + (col + 1) * 8 + 4, kInputTop + (row + 1) * 8 + 4), c.dx == col && c.dy == row)
                    << c.dx << c.dy << " cell " << col << row;
        EXPECT_EQ(at(kInputLeft + 33, kInputBottom - 5), c.b1 != 0);
        EXPECT_EQ(at(kInputRight - 5, kInputBottom - 5), c.b2 != 0);
    }
}

// In play, with enemies, bullets and shots about: the playfield itself is
// never drawn on, the copy differs from it only on the boxes and the input
// display, and a game shown with the overlays goes exactly as one without.
TEST_F(Overlay, ChangesOnlyWhatIsDrawnOnTopOfACopy) {
    GameStages();
    world.GameMode = Title;
    MenuCommand(Mnu::Start);
    Surface shown;
    AutopilotFrames(900, &shown);
    ASSERT_EQ(world.GameMode, Play);
    const std::vector<uint8_t> before = Ksmap.px;
    DrawOverlays(shown, Ksmap, {true, true});
    EXPECT_EQ(Ksmap.px, before);

    // The pixels the overlays may cover: the outlines, the core, the shot centres, the display.
    std::vector<bool> mayDiffer(before.size(), false);
    auto mark = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < Ksmap.w && y < Ksmap.h) mayDiffer[static_cast<size_t>(y) * Ksmap.w + x] = true;
    };
    auto outline = [&](const HitBox& b) {
        for (int x = b.left; x <= b.right; ++x) mark(x, b.top), mark(x, b.bottom);
        for (int y = b.top; y <= b.bottom; ++y) mark(b.left, y), mark(b.right, y);
    };
    int boxes = 0;
    for (const Enemy& e : world.Enemies)
        if (Shootable(e)) outline(EnemyHitBox(e)), ++boxes;
    for (const Entama& t : world.Entamas)
        if (t.Frame >= 0) outline(BulletHitBox(t)), ++boxes;
    for (const Mytama& m : world.Mytamas)
        if (m.Y >= -15) mark(ShotCentreX(m), ShotCentreY(m));
    const HitBox core = ShipCoreBox();
    for (int y = core.top; y <= core.bottom; ++y)
        for (int x = core.left; x <= core.right; ++x) mark(x, y);
    for (int y = kInputTop; y <= kInputBottom; ++y)
        for (int x = kInputLeft; x <= kInputRight; ++x) mark(x, y);
    ASSERT_GT(boxes, 0) << "a scene with something to box";
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (shown.px[i] == before[i]) continue;
        ++differing;
        EXPECT_TRUE(mayDiffer[i]) << "pixel " << i % Ksmap.w << "," << i / Ksmap.w;
    }
    EXPECT_GT(differing, 81u);   // at least the ship's core

    const uint64_t withOverlays = WorldChecksum();
    const std::vector<uint8_t> pictureWith = Ksmap.px;
    TearDown();
    SetUp();
    GameStages();
    world.GameMode = Title;
    MenuCommand(Mnu::Start);
    AutopilotFrames(900, nullptr);
    EXPECT_EQ(WorldChecksum(), withOverlays);
    EXPECT_EQ(Ksmap.px, pictureWith);
}

} // namespace
