// SPDX-License-Identifier: GPL-3.0-or-later
// The screens outside play: game over, maker's logo, title, stage intro,
// results, the digest prompt, the final blast and the ending. Pictures are
// filled with plain marker values so each drawing can be found by its pixels.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/arith.h"
#include "base/files.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/world.h"
#include "game/score.h"
#include "game/screens.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "support/fixture.h"

namespace kv {
namespace {

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;   // inclusive corners; x1 < 0: nothing found
    int w() const { return x1 < 0 ? 0 : x1 - x0 + 1; }
    int h() const { return x1 < 0 ? 0 : y1 - y0 + 1; }
};

// Marker values for the pictures; none of them is the yellow or red of the text.
constexpr uint8_t kOrlen = 3, kTitle = 5, kOver = 9, kStage = 10, kReady = 20, kClear = 40,
                  kEnd1 = 50, kEnd2 = 60, kEnd3 = 70, kSpark = 80, kCongratu = 90;

class ScreensTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        settings.dsflgStar = 0;   // no stars over the drawings
        Blank(Pic(PicId::picOrlen), kOrlen);
        Blank(Pic(PicId::picTitle), kTitle);
        Blank(Pic(PicId::picOver), kOver);
        Blank(Pic(PicId::picStage), kStage);
        Blank(Pic(PicId::picReady), kReady);
        Blank(Pic(PicId::picClear), kClear);
        Blank(Pic(PicId::picCongratu), kCongratu);
        Blank(Pic(PicId::picEnd1), kEnd1);
        Blank(Pic(PicId::picEnd3), kEnd3);
        // Digit n of picNumber is filled with the value n.
        for (int y = 0; y < Pic(PicId::picNumber).h; ++y)
            for (int x = 0; x < Pic(PicId::picNumber).w; ++x) Pic(PicId::picNumber).Row(y)[x] = static_cast<uint8_t>(1 + x / 32);
        SheetWithMask(Pic(PicId::picEnd2), 72, kEnd2);
        SheetWithMask(Pic(PicId::chrHibana), 24, kSpark);
        yellow = NearestIndex(0x0000FFFF);
        red = NearestIndex(RGB(255, 0, 0));
        ClearSurface();
        // Where the red heading's first lit row lies below the y it is printed at.
        PrintHighScores(100);
        redOffset = Find(red).y0 - 100;
        ClearSurface();
        for (uint8_t m : {kOrlen, kTitle, kOver, kStage, kReady, kClear, kEnd1, kEnd2, kEnd3, kSpark, kCongratu})
            ASSERT_TRUE(m != yellow && m != red) << int(m);
        // Nor the digit values 1..6 or the column patterns 100..106 and 200..207 used below.
        for (uint8_t t : {yellow, red}) ASSERT_TRUE(t > 6 && (t < 100 || t > 106) && (t < 200 || t > 207)) << int(t);
    }
    static void Blank(Picture& p, uint8_t v) { std::fill(p.px.begin(), p.px.end(), v); }
    // Image rows filled with v, mask rows black (the whole frame opaque).
    static void SheetWithMask(Picture& p, int rows, uint8_t v) {
        for (int y = 0; y < p.h; ++y) std::fill(p.Row(y), p.Row(y) + p.w, y < rows ? v : uint8_t{0});
    }
    static void ClearSurface() { BitBlt(Ksmap, 0, 0, 333, 461, Ksmap, 0, 0, BLACKNESS); }
    static Box Find(uint8_t v, int yFrom = 0, int yTo = 460) {
        Box b;
        for (int y = yFrom; y <= yTo; ++y)
            for (int x = 0; x < 333; ++x)
                if (Ksmap.Row(y)[x] == v) {
                    b.x0 = std::min(b.x0, x); b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y); b.y1 = std::max(b.y1, y);
                }
        return b;
    }
    static uint8_t At(int x, int y) { return Ksmap.Row(y)[x]; }

    uint8_t yellow = 0, red = 0;
    int redOffset = 0;
};

// --- the title mode ---

TEST_F(ScreensTest, MakerLogoWidthsGrowFromTheCentreAndOrOntoTheBackground) {
    const int widths[19] = {2, 4, 7, 11, 15, 21, 27, 34, 42, 51, 61, 72, 83, 96, 109, 123, 138, 153, 172};
    for (int t = 1; t <= 19; ++t) {
        ClearSurface();
        Ksmap.Row(230)[166] = 0x80;   // something already on the surface under the logo
        world.ModeTimer = static_cast<int16_t>(t);
        DrawLogoZoom();
        Box b = Find(kOrlen);
        EXPECT_EQ(b.w(), widths[t - 1]) << "t=" << t;
        EXPECT_EQ(b.x0, (333 - widths[t - 1]) / 2) << "t=" << t;
        EXPECT_EQ(b.y0, 214);
        EXPECT_EQ(b.h(), 32);
        EXPECT_EQ(At(166, 230), 0x80 | kOrlen) << "t=" << t;
    }
}

TEST_F(ScreensTest, TitleLogoSlidesUpTheTableRisesAndTheZoomComesBack) {
    test::WriteFile(folder / "other.txt", "x\n");
    // Frame 1 enters the title and closes the files; this one is opened after that.
    Frames(1);
    int16_t f = FreeFile();
    ASSERT_TRUE(OpenForInput(f, (folder / "other.txt").string()));

    int tableTop = 1 << 20, lastTable = -1;
    bool sawZoomAgain = false;
    for (int i = 0; i < 300; ++i) {
        int16_t a = world.ModeTimer;
        Frames(1);
        Box table = Find(red);
        if (a <= 48) {
            EXPECT_EQ(world.FrameStatics.TitleY, 166) << "a=" << a;
            EXPECT_EQ(Find(kTitle).w(), 0) << "a=" << a;
            EXPECT_GT(Find(kOrlen).w(), 0) << "a=" << a;
            if (i > 200 && a == 1) {
                sawZoomAgain = true;
                EXPECT_EQ(Find(kOrlen).w(), 2);
            }
            continue;
        }
        Box logo = Find(kTitle);
        EXPECT_EQ(logo.x0, 38);
        EXPECT_EQ(logo.y0, world.FrameStatics.TitleY);
        if (a < 70) {
            EXPECT_EQ(world.FrameStatics.TitleY, 166);
            EXPECT_EQ(table.w(), 0) << "a=" << a;
            continue;
        }
        if (a == 70) { EXPECT_EQ(table.y0, 420 + redOffset); }
        ASSERT_GT(table.w(), 0) << "a=" << a;
        tableTop = std::min(tableTop, table.y0);
        lastTable = table.y0;
    }
    EXPECT_TRUE(sawZoomAgain);
    EXPECT_EQ(world.FrameStatics.TitleY, 166);
    EXPECT_EQ(tableTop, 260 + redOffset);
    EXPECT_EQ(lastTable, 260 + redOffset);
    // The repeat of the zoom does not close files again.
    EXPECT_TRUE(IsOpen(f));
}

TEST_F(ScreensTest, GameOverTableRisesAndStopsAt284UnderThePicture) {
    GameOver();
    ASSERT_EQ(world.ModeTimer, -300);
    int tableTop = 1 << 20;
    while (world.ModeTimer < 0) {
        int16_t a = world.ModeTimer;
        Frames(1);
        Box over = Find(kOver);
        EXPECT_EQ(over.x0, 102);
        EXPECT_EQ(over.y0, 198);
        EXPECT_EQ(over.w(), 128);
        EXPECT_EQ(over.h(), 64);
        Box table = Find(red);
        if (a < -239) { EXPECT_EQ(table.w(), 0) << "a=" << a; }
        if (a == -239) { EXPECT_EQ(world.FrameStatics.TitleY, 458); }
        if (table.w() > 0) tableTop = std::min(tableTop, table.y0);
    }
    EXPECT_EQ(world.FrameStatics.TitleY, 284);
    EXPECT_EQ(tableTop, 284 + redOffset);
    // Then the title starts with the logo zoom.
    Frames(1);
    EXPECT_EQ(Find(kOver).w(), 0);
    EXPECT_EQ(Find(kOrlen).w(), 2);
}

// --- stage intro and results ---

TEST_F(ScreensTest, StageIntroZoomsEachCaptionAboutItsCentre) {
    struct Rect { int x, y, w, h; };
    struct Case { int16_t t; Rect stage, digit, ready; };
    const Case cases[] = {
        {2, {93, 189, 115, 2}, {208, 181, 32, 3}, {163, 214, 6, 32}},
        {4, {93, 186, 115, 8}, {208, 176, 32, 12}, {154, 214, 24, 32}},
        {7, {93, 178, 115, 24}, {208, 164, 32, 36}, {130, 214, 73, 32}},
        // From 8 on the still picture.
        {8, {93, 174, 115, 32}, {208, 158, 32, 48}, {118, 214, 96, 32}},
        {40, {93, 174, 115, 32}, {208, 158, 32, 48}, {118, 214, 96, 32}},
    };
    auto expectAt = [](uint8_t v, Rect r, int16_t t) {
        Box b = Find(v);
        EXPECT_EQ(b.x0, r.x) << "t=" << t << " value " << int(v);
        EXPECT_EQ(b.y0, r.y) << "t=" << t << " value " << int(v);
        EXPECT_EQ(b.w(), r.w) << "t=" << t << " value " << int(v);
        EXPECT_EQ(b.h(), r.h) << "t=" << t << " value " << int(v);
    };
    world.StageNo = 4;
    for (const Case& c : cases) {
        ClearSurface();
        world.ModeTimer = c.t;
        DrawStageIntro();
        expectAt(kStage, c.stage, c.t);
        expectAt(4, c.digit, c.t);
        expectAt(kReady, c.ready, c.t);
    }
}

TEST_F(ScreensTest, StageDigitComesFromItsOwnColumn) {
    for (int16_t n = 1; n <= 6; ++n) {
        world.StageNo = n;
        for (int16_t t : {int16_t{5}, int16_t{8}}) {
            ClearSurface();
            world.ModeTimer = t;
            DrawStageIntro();
            Box digit = Find(static_cast<uint8_t>(n));
            EXPECT_EQ(digit.x0, 208) << "stage " << n << " t=" << t;
            EXPECT_EQ(digit.w(), 32) << "stage " << n << " t=" << t;
            for (uint8_t other = 1; other <= 6; ++other)
                if (other != n) { EXPECT_EQ(Find(other).w(), 0) << "stage " << n << " shows digit " << int(other); }
        }
        ClearSurface();
        DrawResultsScreen();
        EXPECT_EQ(Find(static_cast<uint8_t>(n)).y0, 158) << "results of stage " << n;
    }
}

TEST_F(ScreensTest, IntroRunsInTheLoopFromItsThirdFrame) {
    Script(1, "wait -1\n");
    plat->QueueMenu(plat->Frame(), Mnu::Start);
    Frames(1);   // the Start command runs after this frame's drawing
    ASSERT_EQ(world.GameMode, StageIntro);
    int firstSeen = -1;
    for (int i = 0; i < 41; ++i) {
        int16_t t = world.ModeTimer;
        Frames(1);
        if (firstSeen < 0 && Find(kStage).w() > 0) firstSeen = t;
    }
    EXPECT_EQ(firstSeen, 2);
    EXPECT_EQ(world.GameMode, Play);
}

TEST_F(ScreensTest, ResultsPrintTheFiguresAsTheyAre) {
    struct Case { int32_t ratio, shot, shield; const char* lines[3]; };
    const Case cases[] = {
        {130, 26000, 30000, {"Shooting Ratio:130%", "Shooting Bonus:26000", " SHIELD Bonus:30000"}},
        {100, 70000, 19800, {"Shooting Ratio:100%", "Shooting Bonus:70000", " SHIELD Bonus:19800"}},
        {0, 0, -1600, {"Shooting Ratio:0%", "Shooting Bonus:0", " SHIELD Bonus:-1600"}},
    };
    const int16_t ys[3] = {270, 290, 320};
    Blank(Pic(PicId::picClear), 0);
    Blank(Pic(PicId::picStage), 0);
    Blank(Pic(PicId::picNumber), 0);
    Picture expected;
    for (const Case& c : cases) {
        ClearSurface();
        for (int i = 0; i < 3; ++i) PrintAt(70, ys[i], c.lines[i]);
        expected = Ksmap;
        ClearSurface();
        world.FrameStatics.HitRatio = c.ratio;
        world.FrameStatics.ShotBonus = c.shot;
        world.FrameStatics.ShieldBonus = c.shield;
        DrawResultsScreen();
        EXPECT_TRUE(expected.px == Ksmap.px) << c.lines[0];
    }
    // And the CLEAR caption under the stage caption.
    Blank(Pic(PicId::picClear), kClear);
    ClearSurface();
    DrawResultsScreen();
    Box clear = Find(kClear);
    EXPECT_EQ(clear.x0, 72);
    EXPECT_EQ(clear.y0, 220);
    EXPECT_EQ(clear.w(), 188);
}

TEST_F(ScreensTest, DigestPromptAsksWithNoAsTheDefault) {
    EXPECT_EQ(DigestPrompt(), Answer::No);
    plat->QueueAnswer(Answer::Yes);
    EXPECT_EQ(DigestPrompt(), Answer::Yes);
    ASSERT_EQ(plat->boxes.size(), 2u);
    const auto& box = plat->boxes[0];
    EXPECT_EQ(box.title, "Korvane(仮) : ﾀﾞｲｼﾞｪｽﾄﾌﾟﾚｲ");
    EXPECT_EQ(box.text,
              "ダイジェストプレイ機能がＯＮになっているため、\r"
              "ここでゲームを終了します。この面のみをもう一度\r"
              "プレイする場合は [はい] を、ダイジェストプレイ機能を\r"
              "無効にする場合は [いいえ] をクリックしてください。");
    EXPECT_EQ(box.kind, BoxKind::Question);   // Yes and No, No the default
}

// --- the final blast ---

class FinalBlastTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        world.GameMode = FinalBlast;
        world.CurEnemy = Enemy{};
        world.CurEnemy.X = 86;   // the blast centre is (166, 104)
        world.CurEnemy.Y = 24;
        for (Entama& e : world.Entamas) e.Frame = -1;
    }
};

TEST_F(FinalBlastTest, GlowShrinksAndBrightensAndPutsTheFillColourBack) {
    struct Case { int16_t t; int r; uint32_t fill; };
    const Case cases[] = {
        {60, 128, RGB(180, 180, 0)},
        {100, 32, RGB(255, 255, 0)},
        {119, 8, RGB(255, 255, 0)},
    };
    uint32_t fillBefore = Ksmap.FillColor;
    for (const Case& c : cases) {
        ClearSurface();
        DrawFinalGlow(c.t);
        EXPECT_EQ(At(166, 104), NearestIndex(c.fill)) << "t=" << c.t;
        EXPECT_NE(At(166 + c.r - 1, 104), 0) << "t=" << c.t;
        EXPECT_EQ(At(166 + c.r + 2, 104), 0) << "t=" << c.t;
        EXPECT_EQ(At(166, 104 + c.r + 2), 0) << "t=" << c.t;
        EXPECT_EQ(Ksmap.FillColor, fillBefore);
    }
}

TEST_F(FinalBlastTest, FlashReleasesEightyPiecesEvenOnEasy) {
    SetChecked(Mnu::Easy, true);
    SetChecked(Mnu::Normal, false);
    SeedRnd(42);
    // Each piece draws its direction, then its speed; the bullet itself then draws its frame.
    double u1[80], u2[80];
    for (int i = 0; i < 80; ++i) {
        u1[i] = Rnd();
        u2[i] = Rnd();
        (void)Rnd();
    }
    SeedRnd(42);
    ClearSurface();
    DrawFinalFlash(120);
    // White all over, the 30-pixel yellow disc in the middle.
    EXPECT_EQ(At(0, 460), 255);
    EXPECT_EQ(At(332, 0), 255);
    EXPECT_EQ(At(166, 104), NearestIndex(RGB(255, 255, 0)));
    EXPECT_EQ(At(166 + 33, 104), 255);
    for (int i = 0; i < 80; ++i) {
        const Entama& e = world.Entamas[i];
        EXPECT_GE(e.Frame, 0);
        EXPECT_EQ(e.Sheet, 4);
        EXPECT_EQ(e.X, (166 - 12) * 10000);
        EXPECT_EQ(e.Y, (104 - 12) * 10000);
        double speed = std::hypot(e.DX, e.DY) / 10000.0;
        EXPECT_NEAR(speed, u2[i] * 8, 1e-3) << "piece " << i;
        if (speed > 0.5) {
            double deg = std::atan2(e.DY, e.DX) / kDeg;
            if (deg < -0.5) deg += 360;
            EXPECT_NEAR(deg, Int(u1[i] * 360), 0.05) << "piece " << i;
        }
    }
    // The disc grows and dims; nothing more is fired after 120.
    world.Entamas[5].Frame = -1;
    struct Case { int16_t t; int r; uint32_t fill; };
    for (const Case& c : {Case{121, 60, RGB(245, 245, 0)}, Case{125, 180, RGB(185, 185, 0)}, Case{130, 330, RGB(110, 110, 0)}}) {
        ClearSurface();
        DrawFinalFlash(c.t);
        EXPECT_EQ(At(166, 104), NearestIndex(c.fill)) << "t=" << c.t;
        EXPECT_EQ(At(0, 460), c.r > 400 ? NearestIndex(c.fill) : 0) << "t=" << c.t;
        if (166 + c.r + 2 < 333) { EXPECT_EQ(At(166 + c.r + 2, 104), 0) << "t=" << c.t; }
    }
    EXPECT_EQ(world.Entamas[5].Frame, -1);
}

TEST_F(FinalBlastTest, DebrisAtRestFallsStraightDown) {
    Entama& e = world.Entamas[3];
    e = Entama{};
    e.X = 100 * 10000;
    e.Y = 50 * 10000;
    e.Frame = 0;
    const int32_t ys[] = {500000, 500700, 502079, 504116, 506791};
    const int32_t dys[] = {700, 1379, 2037, 2675, 3294};
    for (int i = 0; i < 5; ++i) {
        ClearSurface();
        MoveDebris();
        EXPECT_EQ(e.X, 100 * 10000);
        EXPECT_EQ(e.DX, 0);
        EXPECT_EQ(e.Y, ys[i]) << "frame " << i;
        EXPECT_EQ(e.DY, dys[i]) << "frame " << i;
        EXPECT_EQ(e.Frame, i + 1);
        Box b = Find(kSpark);
        EXPECT_EQ(b.x0, 100);
        EXPECT_EQ(b.y0, ys[i] / 10000);
    }
}

TEST_F(FinalBlastTest, DebrisSlowsAndBurnsOut) {
    Entama& e = world.Entamas[0];
    e = Entama{};
    e.X = 150 * 10000;
    e.Y = 100 * 10000;
    e.DX = -50000;
    e.DY = -30001;
    e.Frame = 112;   // past the eighth column of the spark sheet whatever the draw
    ClearSurface();
    MoveDebris();
    EXPECT_EQ(e.X, 1450000);
    EXPECT_EQ(e.Y, 969999);
    EXPECT_EQ(e.DX, -48500);
    EXPECT_EQ(e.DY, -29100 + 700);   // -2910097 / 100 drops the fraction toward zero
    EXPECT_EQ(e.Frame, 113);
    EXPECT_EQ(Find(kSpark).w(), 0);
    // A free record stays free and out of sight.
    EXPECT_EQ(world.Entamas[1].Frame, -1);
}

// --- the ending ---

class EndingTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        world.GameMode = Ending;
    }
    static void Draw(int16_t t) {
        ClearSurface();
        DrawEnding(t);
    }
};

TEST_F(EndingTest, TextRisesFromBehindTheFirstPicture) {
    Draw(1);
    EXPECT_EQ(Find(yellow).w(), 0);   // every line still below y 320
    Box congratu = Find(kCongratu);
    EXPECT_EQ(congratu.x0, 71);
    EXPECT_EQ(congratu.y0, 50);
    Draw(60);   // the first line now at y 280
    Box text = Find(yellow);
    ASSERT_GT(text.w(), 0);
    EXPECT_GE(text.y0, 280);
    EXPECT_LT(text.y1, 320);
    // picEnd1 slides left a pixel every 12 frames; picEnd2 drifts right and up.
    for (int y = 0; y < Pic(PicId::picEnd1).h; ++y)
        for (int x = 0; x < Pic(PicId::picEnd1).w; ++x) Pic(PicId::picEnd1).Row(y)[x] = static_cast<uint8_t>(100 + x % 7);
    struct Case { int16_t t; int end1Shift, end2X, end2Y; };
    for (const Case& c : {Case{11, 0, 52, 380}, Case{24, 2, 54, 379}, Case{300, 25, 110, 360}}) {
        Draw(c.t);
        EXPECT_EQ(At(0, 321), 100 + c.end1Shift % 7) << "t=" << c.t;
        Box end2 = Find(kEnd2);
        EXPECT_EQ(end2.x0, c.end2X) << "t=" << c.t;
        EXPECT_EQ(end2.y0, c.end2Y) << "t=" << c.t;
        EXPECT_EQ(end2.h(), 72) << "t=" << c.t;
    }
}

TEST_F(EndingTest, StaffRollScrollsUpAcrossTheScreen) {
    Draw(310);   // the heading starts at y 480, out of sight
    EXPECT_EQ(Find(yellow).w(), 0);
    Draw(400);   // "STAFF" at y 210, the last line at y 600
    Box text = Find(yellow);
    ASSERT_GT(text.w(), 0);
    EXPECT_GE(text.y0, 210);
    EXPECT_LT(text.y0, 230);
    EXPECT_EQ(Find(kEnd1).w(), 0);
    EXPECT_EQ(Find(kEnd3).w(), 0);
    Draw(620);   // "Thanks for your cooperations!" at y -60
    EXPECT_EQ(Find(yellow).w(), 0);
}

TEST_F(EndingTest, ClosingPictureShrinksTowardItsPointAndIsGoneFrom800) {
    // The sparks show nothing here: black image, see-through mask.
    for (int y = 0; y < Pic(PicId::chrHibana).h; ++y) std::fill(Pic(PicId::chrHibana).Row(y), Pic(PicId::chrHibana).Row(y) + Pic(PicId::chrHibana).w, y < 24 ? 0 : 255);
    struct Case { int16_t t; int x, y, w, h; };
    const Case cases[] = {
        {621, 86, 360, 160, 72},
        {680, 86, 360, 160, 72},
        {700, 126, 345, 80, 36},
        {760, 150, 336, 32, 14},
        {799, 154, 334, 23, 10},   // z = 20/139, every value rounded to whole pixels
    };
    for (const Case& c : cases) {
        Draw(c.t);
        Box b = Find(kEnd3);
        EXPECT_EQ(b.x0, c.x) << "t=" << c.t;
        EXPECT_EQ(b.y0, c.y) << "t=" << c.t;
        EXPECT_EQ(b.w(), c.w) << "t=" << c.t;
        EXPECT_EQ(b.h(), c.h) << "t=" << c.t;
    }
    for (int16_t t : {int16_t{800}, int16_t{801}, int16_t{900}}) {
        Draw(t);
        EXPECT_EQ(Find(kEnd3).w(), 0) << "t=" << t;
        EXPECT_GT(Find(yellow, 60, 100).w(), 0) << "the credit line at t=" << t;
    }
}

TEST_F(EndingTest, SparksStartOnTheShipAndFlyOut) {
    Draw(621);
    for (const Entama& e : world.Entamas) {
        // Placed in 90..239 by 255..404, then moved once; a restarted one has Frame 39.
        EXPECT_GE(e.Frame, 0);
        EXPECT_LE(e.Frame, 39);
        EXPECT_GE(e.X / 10000, 80);
        EXPECT_LE(e.X / 10000, 244);
        EXPECT_GE(e.Y / 10000, 250);
        EXPECT_LE(e.Y / 10000, 410);
    }
    // One spark moved by hand: 5% further from (166, 330) each frame, frame
    // column from Frame \ 5, drawn centred.
    Entama& s = world.Entamas[0];
    s.X = 2060000;   // 40 px right of the point
    s.Y = 3300000;
    s.Frame = 12;
    for (Entama& o : world.Entamas)
        if (&o != &s) {   // the others far from it
            o.X = 100 * 10000;
            o.Y = 260 * 10000;
            o.Frame = 0;
        }
    ClearSurface();
    for (int y = 0; y < 24; ++y)
        for (int c = 0; c < 8; ++c)
            for (int x = 0; x < 24; ++x) Pic(PicId::chrHibana).Row(y)[c * 24 + x] = static_cast<uint8_t>(200 + c);
    DrawEnding(622);
    EXPECT_EQ(s.X, 2080000);
    EXPECT_EQ(s.Y, 3300000);
    EXPECT_EQ(s.Frame, 11);
    EXPECT_EQ(At(208 - 12, 330 - 12), 202);   // Frame 12: the third column
    // Out of the sparks' field (left, right, below, above y 180) or burnt out: a new start at Frame 39.
    struct Case { int32_t x, y; int16_t frame; };
    for (const Case& c : {Case{3400000, 3300000, 20}, Case{-200000, 3300000, 20}, Case{1660000, 4800000, 20},
                          Case{1660000, 1900000, 20}, Case{1700000, 3300000, 0}}) {
        s.X = c.x;
        s.Y = c.y;
        s.Frame = c.frame;
        DrawEnding(623);
        EXPECT_EQ(s.Frame, 39) << c.x << "," << c.y;
        EXPECT_GE(s.X, 90 * 10000);
        EXPECT_LT(s.X, 240 * 10000);
        EXPECT_GE(s.Y, 255 * 10000);
        EXPECT_LT(s.Y, 405 * 10000);
    }
}

} // namespace
} // namespace kv
