// SPDX-License-Identifier: GPL-3.0-or-later
// Whole pixels or fill, upright or turned: where the picture and the score
// line stand, that a fill stays sharp (every game pixel one colour but a
// blended line on each side), that a filled window follows the player's
// resize, that screenshots stay upright, that the keys keep their meaning,
// and that the choices are kept in the view file and read from the
// command line.
#include <QKeyEvent>
#include <QTest>
#include <cmath>

#include "media/render/palette.h"
#include "media/render/surface.h"
#include "platform/qt/command_line.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/screenshot.h"
#include "platform/qt/sharp_scaler.h"
#include "qt_fixture.h"
#include "shell/desktop_choices.h"
#include "shell/settings_file.h"

namespace kv::test {
int ChildMain(int, char**) { return -1; }
namespace {

constexpr Turn kTurns[] = {Turn::None, Turn::Right, Turn::Left};
const char* Named(Turn t) { return TurnName(t); }

TEST(SharpScaler, TurnedRectanglesAndFilledPlaces) {
    // The score row under a 10 x 20 picture (rows 20..24 of a 10 x 25 area):
    // turned right it stands at the left, turned left at the right.
    const QRect row(0, 20, 10, 5);
    EXPECT_EQ(TurnedRect(row, QSize(10, 25), Turn::None), row);
    EXPECT_EQ(TurnedRect(row, QSize(10, 25), Turn::Right), QRect(0, 0, 5, 10));
    EXPECT_EQ(TurnedRect(row, QSize(10, 25), Turn::Left), QRect(20, 0, 5, 10));
    EXPECT_EQ(TurnedRect(QRect(2, 3, 4, 5), QSize(10, 25), Turn::Right), QRect(17, 2, 5, 4));

    // The playfield with its 21 score rows, as large as the area holds.
    struct Case { QSize area; Turn turn; QRect picture; };
    const Case cases[] = {
        {{333, 482}, Turn::None, {0, 0, 333, 461}},            // 1x exactly
        {{1366, 768}, Turn::None, {417, 0, 531, 735}},         // the laptop panel: 768 lines with the row
        {{1366, 768}, Turn::Right, {175, 0, 1063, 768}},       // turned: the row (48 columns) at the left
        {{1366, 768}, Turn::Left, {127, 0, 1063, 768}},        // and at the right
        {{1440, 2560}, Turn::None, {0, 237, 1440, 1994}},      // a portrait screen: the width limits
        {{100, 50}, Turn::None, {32, 0, 35, 48}},              // smaller than 1x: shrunk, still whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.width()) + "x" + std::to_string(c.area.height()) + " " + Named(c.turn));
        const QRect got = FillPlace(QSize(333, 461), 21, c.turn, c.area);
        EXPECT_EQ(got, c.picture);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.area).contains(got));
    }
    struct Step { QSize placed; int whole; };
    // Between 1x and 2x the smooth step shrinks from 2x.
    const Step steps[] = {{{333, 461}, 1}, {{334, 462}, 2}, {{665, 921}, 2}, {{666, 922}, 2}, {{1063, 1471}, 3},
                          {{1331, 1843}, 3}, {{10, 10}, 1}};
    for (const Step& s : steps) EXPECT_EQ(WholeStepFor(QSize(333, 461), s.placed), s.whole) << s.placed.width();
}

TEST(SharpScaler, RowsTurnIntoBlocksOfTheirColour) {
    // A 3 x 2 picture of six colours at 2 device pixels per game pixel.
    const uint8_t px[] = {1, 2, 3, 4, 5, 6};
    auto colour = [&](int x, int y) { return 0xFF000000u | kPalette[px[y * 3 + x]]; };
    for (Turn t : kTurns) {
        SCOPED_TRACE(Named(t));
        const QSize size = TurnedSize(QSize(3, 2), t) * 2;
        QImage out(size + QSize(2, 2), QImage::Format_RGB32);
        out.fill(Qt::black);
        ConvertRows(px, 3, 2, 0, 2, 2, t, out, QPoint(1, 1));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QRect block = TurnedRect(QRect(x * 2, y * 2, 2, 2), QSize(6, 4), t).translated(1, 1);
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        EXPECT_EQ(out.pixel(block.topLeft() + QPoint(dx, dy)), colour(x, y)) << x << "," << y;
            }
        // Nothing written outside the picture's own place.
        EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(out.pixel(out.width() - 1, out.height() - 1), qRgb(0, 0, 0));
    }
    // Rows outside the picture are left alone.
    QImage one(6, 4, QImage::Format_RGB32);
    one.fill(Qt::black);
    ConvertRows(px, 3, 2, -5, 1, 2, Turn::None, one);
    EXPECT_EQ(one.pixel(0, 3), qRgb(0, 0, 0));
    EXPECT_EQ(one.pixel(0, 0), colour(0, 0));
}

TEST(CommandLine, ScaleAndRotateOptions) {
    struct Case {
        std::vector<const char*> args;
        std::optional<ScaleMode> scale;
        std::optional<Turn> turn;
        const char* error;
    };
    const Case cases[] = {
        {{}, {}, {}, ""},
        {{"--scale", "fill"}, ScaleMode::Fill, {}, ""},
        {{"--scale=whole", "--rotate=270"}, ScaleMode::Whole, Turn::Left, ""},
        {{"--rotate", "90"}, {}, Turn::Right, ""},
        {{"--rotate", "0"}, {}, Turn::None, ""},
        {{"--scale", "Fill"}, {}, {}, "--scale takes whole or fill, not \"Fill\""},
        {{"--rotate", "180"}, {}, {}, "--rotate takes 0, 90 or 270, not \"180\""},
        {{"--rotate", "-90"}, {}, {}, "--rotate takes 0, 90 or 270, not \"-90\""},
        {{"--rotate"}, {}, {}, "--rotate needs a value 0|90|270"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"korvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CommandLine r = ParseCommandLine(int(argv.size()), argv.data());
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        EXPECT_EQ(r.error, c.error);
        if (*c.error) continue;
        EXPECT_EQ(r.scale, c.scale);
        EXPECT_EQ(r.turn, c.turn);
    }
    EXPECT_NE(UsageText().find("--rotate 0|90|270"), std::string::npos);
}

class ScalingTest : public QtGameTest {
protected:
    void Choose(const char* item) {
        QAction* a = win().Menus().Extra(item);
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        QApplication::processEvents();
    }
    void View(ScaleMode s, Turn t) {
        win().SetView({s, t}, false);
        QApplication::processEvents();
    }
    // The client area's rectangle of w, the shown row, or the picture.
    QRect InClient(QWidget* w) { return QRect(w->mapTo(win().centralWidget(), QPoint(0, 0)), w->size()); }
    QRect Picture() {
        return win().Playfield()->PictureRect().toAlignedRect().translated(InClient(win().Playfield()).topLeft());
    }
    // Every game pixel black or white by (x + y) odd, a checker board.
    static void Checker() {
        for (int y = 0; y < 461; ++y)
            for (int x = 0; x < 333; ++x) Ksmap.Row(y)[x] = static_cast<uint8_t>((x + y) & 1 ? 255 : 0);
    }
};

// The shown row lies beside the picture where, upright, it is under it, at
// least as thick for the picture as at 1x (21 rows under 461).
void ExpectRowBeside(const QRect& pic, const QRect& row, Turn t) {
    switch (t) {
    case Turn::None:
        EXPECT_EQ(row.top(), pic.bottom() + 1);
        EXPECT_EQ(row.width(), pic.width());
        EXPECT_GE(row.height() * 461, pic.height() * 21 - 461);
        break;
    case Turn::Right:
        EXPECT_EQ(row.right() + 1, pic.left());
        EXPECT_EQ(row.height(), pic.height());
        EXPECT_GE(row.width() * 461, pic.width() * 21 - 461);
        break;
    case Turn::Left:
        EXPECT_EQ(row.left(), pic.right() + 1);
        EXPECT_EQ(row.height(), pic.height());
        EXPECT_GE(row.width() * 461, pic.width() * 21 - 461);
        break;
    }
}

TEST_F(ScalingTest, TurnedWindowsKeepTheirZoomsSizes) {
    for (Turn t : kTurns)
        for (Mnu zoom : {Mnu::Zoom1, Mnu::Zoom2}) {
            SCOPED_TRACE(std::string(Named(t)) + " " + MenuOf(zoom).name);
            win().Menus().Action(zoom)->trigger();
            View(ScaleMode::Whole, t);
            const int z = zoom == Mnu::Zoom1 ? 1 : 2;
            EXPECT_EQ(win().centralWidget()->size(), TurnedSize(QSize(333, 482) * z, t));
            EXPECT_EQ(win().Playfield()->Scale(), z);
            const QRect pic = Picture();
            EXPECT_EQ(pic.size(), TurnedSize(QSize(333, 461) * z, t));
            ExpectRowBeside(pic, InClient(win().Row().Shown()), t);
            EXPECT_TRUE(win().Row().Shown()->isVisible());
        }
}

TEST_F(ScalingTest, TheTurnedScoreLineShowsTheScore) {
    View(ScaleMode::Whole, Turn::Right);
    scoreLine.lblScore = "000012345";
    win().Present();
    QApplication::processEvents();
    EXPECT_EQ(win().Row().Score()->text(), "000012345");
    // The turned picture holds the score's dark digits: on the row's
    // ground, some columns darker than it.
    QImage row = win().Row().Shown()->grab().toImage();
    const QRgb ground = row.pixel(row.width() / 2, 0);
    int dark = 0;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x) dark += qGray(row.pixel(x, y)) < qGray(ground) - 80;
    EXPECT_GT(dark, 30);
    // Another score is taken up by the turned picture at once.
    scoreLine.lblScore = "999999999";
    win().Present();
    QApplication::processEvents();
    EXPECT_NE(win().Row().Shown()->grab().toImage(), row);
}

TEST_F(ScalingTest, AFilledPictureStaysSharp) {
    // 3.5 device pixels per game pixel: the whole step 3, then 7/6 smoothly.
    const QSize area(1166, 1687);
    for (Turn t : kTurns) {
        SCOPED_TRACE(Named(t));
        View(ScaleMode::Fill, t);
        win().resize(win().size() - win().centralWidget()->size() + TurnedSize(area, t));
        QApplication::processEvents();
        ASSERT_EQ(win().centralWidget()->size(), TurnedSize(area, t));
        Checker();
        win().Playfield()->Capture();
        PlayfieldView& pf = *win().Playfield();
        EXPECT_EQ(pf.Scale(), 3);
        EXPECT_NEAR(pf.DeviceScale(), 3.5, 0.01);
        const QImage shot = pf.grab().toImage();
        const QRect pic = pf.PictureRect().toAlignedRect();
        const double f = pf.DeviceScale();
        // Each game pixel's block, upright: of the screen pixels whose
        // centres lie in it, all but the first and the last each way are
        // its colour, and there is such a pixel.
        auto inside = [f](int g, int& first, int& last) {
            first = static_cast<int>(std::ceil(g * f - 0.5)) + 1;
            last = static_cast<int>(std::ceil((g + 1) * f - 0.5)) - 2;
        };
        for (int gy : {0, 1, 2, 100, 229, 459, 460})
            for (int gx : {0, 1, 2, 166, 331, 332}) {
                const QRgb want = (gx + gy) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                int x0, x1, y0, y1;
                inside(gx, x0, x1);
                inside(gy, y0, y1);
                ASSERT_LE(x0, x1);
                ASSERT_LE(y0, y1);
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const QRect at = TurnedRect(QRect(x, y, 1, 1), TurnedSize(pic.size(), t), t);
                        ASSERT_EQ(shot.pixel(pic.topLeft() + at.topLeft()), want) << gx << "," << gy << " at " << x << "," << y;
                    }
            }
    }
}

TEST_F(ScalingTest, ARowThatChangesIsShownTurnedWhereItBelongs) {
    // Frame after frame only the rows that changed are converted again: the
    // turned picture must match one made afresh (each time in a colour of
    // its own, so that nothing left from before passes for it).
    uint8_t colour = 8;
    for (Turn t : kTurns)
        for (ScaleMode m : {ScaleMode::Whole, ScaleMode::Fill}) {
            SCOPED_TRACE(std::string(Named(t)) + (m == ScaleMode::Fill ? " fill" : " whole"));
            View(m, t);
            PlayfieldView& pf = *win().Playfield();
            Checker();
            pf.Capture();
            QApplication::processEvents();
            (void)pf.grab();   // the kept picture made
            ++colour;
            for (int x = 0; x < 333; ++x) Ksmap.Row(10)[x] = Ksmap.Row(400)[x] = colour;
            pf.Capture();
            const QImage kept = pf.grab().toImage();
            // The same surface drawn by a view that never saw the checker board alone.
            PlayfieldView fresh(Ksmap, nullptr);
            fresh.SetView({m, t}, m == ScaleMode::Fill ? ScoreRow::kHeight1x : 0);
            fresh.resize(pf.size());
            EXPECT_EQ(kept, fresh.grab().toImage());
        }
}

TEST_F(ScalingTest, AFilledWindowFollowsTheResize) {
    for (Turn t : kTurns) {
        SCOPED_TRACE(Named(t));
        View(ScaleMode::Fill, t);
        EXPECT_TRUE(win().Layout().Resizable());
        // It starts at the zoom's size; from 1x up it is the player's.
        EXPECT_EQ(win().centralWidget()->size(), TurnedSize(QSize(333, 482), t));
        EXPECT_EQ(win().centralWidget()->minimumSize(), TurnedSize(QSize(333, 482), t));
        for (QSize client : {QSize(700, 700), QSize(1500, 900), QSize(900, 1500)}) {
            win().resize(win().size() - win().centralWidget()->size() + client);
            QApplication::processEvents();
            SCOPED_TRACE(std::to_string(client.width()) + "x" + std::to_string(client.height()));
            const QRect pic = Picture(), row = InClient(win().Row().Shown());
            const QSize all = (pic | row).size(), want = TurnedSize(QSize(333, 482), t);
            // As large as the window holds, the aspect kept.
            const double f = std::min(double(client.width()) / want.width(), double(client.height()) / want.height());
            EXPECT_NEAR(all.width(), want.width() * f, 2);
            EXPECT_NEAR(all.height(), want.height() * f, 2);
            EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(pic | row));
            ExpectRowBeside(pic, row, t);
        }
    }
    // Whole pixels again: the fixed window of the zoom.
    View(ScaleMode::Whole, Turn::None);
    EXPECT_FALSE(win().Layout().Resizable());
    EXPECT_EQ(win().centralWidget()->size(), QSize(333, 482));
    EXPECT_EQ(Picture(), QRect(0, 0, 333, 461));
}

TEST_F(ScalingTest, FullscreenFillCoversTheScreen) {
    // The test screen is 3840 x 2160.
    win().Menus().Action(Mnu::FullScreen)->trigger();
    ASSERT_TRUE(win().Layout().FullScreen());
    for (Turn t : kTurns) {
        SCOPED_TRACE(Named(t));
        View(ScaleMode::Fill, t);
        EXPECT_FALSE(win().Layout().Resizable());
        const QSize screen = win().centralWidget()->size();
        const QRect all = Picture() | InClient(win().Row().Shown());
        const QSize want = TurnedSize(QSize(333, 482), t);
        const bool tall = double(screen.width()) / screen.height() > double(want.width()) / want.height();
        // The limiting side covered, the other in proportion.
        if (tall) EXPECT_GE(all.height(), screen.height() * 95 / 100);
        else EXPECT_GE(all.width(), screen.width() * 95 / 100);
        EXPECT_NEAR(double(all.width()) / all.height(), double(want.width()) / want.height(), 0.01);
        ExpectRowBeside(Picture(), InClient(win().Row().Shown()), t);
    }
    // Whole pixels fullscreen: the largest whole multiple, as before.
    View(ScaleMode::Whole, Turn::None);
    EXPECT_EQ(win().Playfield()->Scale(), 4);
}

TEST_F(ScalingTest, ScreenshotsStayUpright) {
    QDir pictures(QString::fromStdString((folder / "pictures").string()));
    qputenv("XDG_PICTURES_DIR", pictures.path().toUtf8());
    Checker();
    Ksmap.Row(0)[0] = 9;   // a corner of its own
    win().Present();
    for (Turn t : {Turn::Right, Turn::Left}) {
        SCOPED_TRACE(Named(t));
        win().Menus().Action(Mnu::Zoom2)->trigger();
        View(ScaleMode::Whole, t);
        const QImage shot(win().TakeScreenshot());
        ASSERT_EQ(shot.size(), QSize(666, 922));
        EXPECT_EQ(shot.pixel(1, 1), 0xFF000000u | kPalette[9]);
        EXPECT_EQ(shot.pixel(3, 1), qRgb(255, 255, 255));
        View(ScaleMode::Fill, t);
        const QImage filled(win().TakeScreenshot());
        EXPECT_EQ(filled.size(), QSize(333, 461) * win().Playfield()->Scale());
    }
    qunsetenv("XDG_PICTURES_DIR");
}

TEST_F(ScalingTest, TheKeysKeepTheirMeaningWhenTurned) {
    // The monitor is turned, the keyboard is not: up is the ship's up.
    world.GameMode = Play;
    win().activateWindow();
    QApplication::setActiveWindow(&win());
    for (Turn t : kTurns) {
        SCOPED_TRACE(Named(t));
        View(ScaleMode::Fill, t);
        const struct { Qt::Key key; Key game; } keys[] = {
            {Qt::Key_Up, Key::Up}, {Qt::Key_Down, Key::Down}, {Qt::Key_Left, Key::Left}, {Qt::Key_Right, Key::Right}};
        for (const auto& k : keys) {
            QTest::keyPress(&win(), k.key);
            EXPECT_TRUE(plat->KeyDown(k.game)) << k.key;
            QTest::keyRelease(&win(), k.key);
        }
    }
}

TEST_F(ScalingTest, ChoicesAreKeptInTheViewFileAndTheSettingsLineStays) {
    const std::string line = FormatSettingsLine(CurrentSettings());
    Choose("mnuScaleFill");
    Choose("mnuRotate270");
    EXPECT_EQ(win().Layout().View(), (ViewChoice{ScaleMode::Fill, Turn::Left}));
    EXPECT_EQ(ReadViewValue(folder.string(), "scale"), "fill");
    EXPECT_EQ(ReadViewValue(folder.string(), "rotate"), "270");
    EXPECT_EQ(FormatSettingsLine(CurrentSettings()), line);
    // A new start takes them up, the menus checked.
    SetPlatform(nullptr);
    plat.reset();
    ResetProgramState();
    plat = std::make_unique<QtPlatform>(folder.string());
    SetPlatform(plat.get());
    StartUp(1);
    EXPECT_EQ(win().Layout().View(), (ViewChoice{ScaleMode::Fill, Turn::Left}));
    EXPECT_TRUE(win().Menus().Extra("mnuScaleFill")->isChecked());
    EXPECT_FALSE(win().Menus().Extra("mnuScaleWhole")->isChecked());
    EXPECT_TRUE(win().Menus().Extra("mnuRotate270")->isChecked());
    // Set for one run only (the command line): the file keeps the player's.
    win().SetView({ScaleMode::Whole, Turn::Right}, false);
    EXPECT_TRUE(win().Menus().Extra("mnuRotate90")->isChecked());
    EXPECT_EQ(ReadViewValue(folder.string(), "rotate"), "270");
    // What cannot be read is whole pixels, upright.
    struct Case { const char* scale; const char* rotate; ViewChoice read; };
    const Case cases[] = {
        {"fill", "90", {ScaleMode::Fill, Turn::Right}},
        {"", "", {}},
        {"FILL", "45", {}},
        {"fill ", "090", {}},
        {"whole", "270", {ScaleMode::Whole, Turn::Left}},
    };
    for (const Case& c : cases) {
        WriteViewValue(folder.string(), "scale", c.scale);
        WriteViewValue(folder.string(), "rotate", c.rotate);
        EXPECT_EQ(ReadViewChoice(folder.string()), c.read) << c.scale << "/" << c.rotate;
    }
}

} // namespace
} // namespace kv::test
