// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the test screens (3840 x 2160, and 1280 x 1024 beside it):
// zooms the screen cannot hold are refused, fit to the screen follows the
// screen, the first show is already at its zoom, the score field holds nine
// digits, fullscreen hides the pointer when it rests and opens the menus at
// the screen's top edge or a right click, and at a fractional
// desktop scale the playfield stays in whole, even blocks.
#include <sys/wait.h>
#include <unistd.h>

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "game/score.h"
#include "media/render/surface.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/pointer_hider.h"
#include "platform/qt/window_placement.h"
#include "qt_fixture.h"
#include "shell/settings_file.h"

namespace kv::test {
namespace {

// Each game pixel of the playfield a whole s x s block, the picture centred
// in the widget and filling it (no black frame wider than a device pixel):
// 0 when so, else a code saying what is wrong.
int CheckBlocks(PlayfieldView& pf) {
    for (int y = 0; y < 461; ++y)
        for (int x = 0; x < 333; ++x) Ksmap.Row(y)[x] = static_cast<uint8_t>((x + y) & 1 ? 255 : 0);
    pf.Capture();
    QImage shot = pf.grab().toImage();
    const int s = pf.Scale();
    const qreal dpr = shot.devicePixelRatio();
    if (s != static_cast<int>(std::floor(pf.width() * dpr / 333 + 1e-9))) return 1;
    const int x0 = (shot.width() - 333 * s) / 2, y0 = (shot.height() - 461 * s) / 2;
    if (shot.width() - 333 * s > 1 || shot.height() - 461 * s > 1) return 3;
    for (int py : {0, 1, 230, 460})
        for (int px : {0, 1, 166, 332}) {
            const QRgb want = ((px + py) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx)
                    if (shot.pixel(x0 + px * s + dx, y0 + py * s + dy) != want) return 2;
        }
    return 0;
}

} // namespace

// At QT_SCALE_FACTOR 1.5: the playfield of each zoom in whole blocks of the
// whole number nearest zoom x 1.5 (1x: 2 device pixels, the window 444
// logical pixels wide), the window sized to the picture.
int ChildMain(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--scale-child") return -1;
    setenv("QT_SCALE_FACTOR", "1.5", 1);
    int qargc = 1;
    QApplication app(qargc, argv);
    ResetProgramState();
    QtPlatform plat(argv[2]);
    SetPlatform(&plat);
    StartUp(1);
    plat.ShowWindow();
    // The device scale of each zoom (3x, 5 device pixels, does not fit the
    // test screen's 2560 x 1440 logical pixels: 2x stays).
    const struct { Mnu zoom; int scale; } cases[] = {{Mnu::Zoom1, 2}, {Mnu::Zoom2, 3}, {Mnu::Zoom3, 3}};
    for (const auto& c : cases) {
        plat.Window().Menus().Action(c.zoom)->trigger();
        QApplication::processEvents();
        const int code = 10 * (static_cast<int>(c.zoom) - static_cast<int>(Mnu::Zoom1) + 1);
        if (plat.Window().Playfield()->Scale() != c.scale) return code + 4;
        if (int bad = CheckBlocks(*plat.Window().Playfield())) return code + bad;
    }
    SetPlatform(nullptr);
    return 0;
}

namespace {

class WindowViewTest : public QtGameTest {
protected:
    QScreen* Small() {
        for (QScreen* s : QGuiApplication::screens())
            if (s->geometry().width() == 1280) return s;
        return nullptr;
    }
    // Onto the small screen, as a player drags it there.
    void MoveToSmall() {
        QScreen* s = Small();
        ASSERT_NE(s, nullptr);
        win().move(s->geometry().topLeft() + QPoint(20, 0));
        QApplication::processEvents();
        if (win().screen() != s) win().windowHandle()->setScreen(s);
        QApplication::processEvents();
    }
};

// The place rules on two screens side by side, 1280 x 1024 and 1920 x 1080,
// for a 335 x 521 frame with 40 rows of bars.
TEST(WindowPlacement, TheFrameStaysWhereThePlayerLeftItWhileItCanBeReached) {
    const QList<QRect> screens{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    const QSize frame(335, 521);
    struct Case { const char* what; QPoint left; bool reachable; };
    const Case reach[] = {
        {"wholly on the first screen", {116, 120}, true},
        {"partly off the left edge", {-50, 120}, true},
        {"100 pixels of the bars on the screen", {-235, 120}, true},
        {"99 pixels", {-236, 120}, false},
        {"partly off the far right edge", {3200 - 100, 300}, true},
        {"the title bar above the top edge", {116, -1}, false},
        {"the bars below the second screen's foot", {1500, 1050}, false},
        {"across both screens", {1200, 500}, true},
    };
    for (const Case& c : reach)
        EXPECT_EQ(BarsReachable(QRect(c.left, frame), 40, screens), c.reachable) << c.what;

    const QRect area = screens[0];
    struct Settle { const char* what; QPoint left; bool resized; QSize frame; QPoint want; };
    const Settle settle[] = {
        {"unchanged", {116, 120}, false, frame, {116, 120}},
        {"partly off the left edge: kept", {-50, 120}, false, frame, {-50, 120}},
        {"partly off the right edge: kept", {1100, 120}, false, frame, {1100, 120}},
        {"the foot below the screen: up as far as it must", {-50, 600}, false, frame, {-50, 1024 - 521}},
        {"resized: wholly on the screen", {1100, 120}, true, {668, 1003}, {1280 - 668, 21}},
        {"resized, off the left edge", {-50, 120}, true, {668, 1003}, {0, 21}},
        {"taller than the screen: its top on it", {116, 120}, true, {1001, 1485}, {116, 0}},
        {"bars out of reach at the same size: on the screen", {-300, 120}, false, frame, {0, 120}},
    };
    for (const Settle& c : settle)
        EXPECT_EQ(SettledPlace(c.left, c.resized, c.frame, area, 40, screens), c.want) << c.what;
}

TEST_F(WindowViewTest, AZoomTheScreenCannotHoldIsRefused) {
    win().Menus().Action(Mnu::Zoom3)->trigger();
    ASSERT_EQ(win().Layout().Zoom(), 3);
    MoveToSmall();
    // 3x (999 x 1446 and its bars) does not fit 1280 x 1024: greyed out, 2x
    // used, the player's 3x still checked and saved for a larger screen.
    EXPECT_EQ(win().Layout().MaxZoom(), 2);
    EXPECT_FALSE(win().Menus().Action(Mnu::Zoom3)->isEnabled());
    EXPECT_TRUE(win().Menus().Action(Mnu::Zoom3)->isChecked());
    EXPECT_EQ(win().Layout().Zoom(), 2);
    win().Menus().Action(Mnu::Zoom3)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(win().Layout().Zoom(), 2);
    EXPECT_TRUE(win().Menus().Action(Mnu::Zoom3)->isChecked());
    // The whole frame on the screen.
    EXPECT_TRUE(Small()->availableGeometry().contains(win().frameGeometry())) << win().frameGeometry().x() << "," << win().frameGeometry().y() << " " << win().frameGeometry().width() << "x" << win().frameGeometry().height();
    SaveSettings();
    EXPECT_EQ(ReadViewZoom(folder.string()), 3);
    // Chosen again on purpose, a smaller zoom is the player's new choice.
    win().Menus().Action(Mnu::Zoom2)->trigger();
    EXPECT_TRUE(win().Menus().Action(Mnu::Zoom2)->isChecked());
    EXPECT_FALSE(win().Menus().Action(Mnu::Zoom3)->isChecked());
    SaveSettings();
    EXPECT_EQ(ReadViewZoom(folder.string()), 2);
}

TEST_F(WindowViewTest, FitToTheScreenFollowsTheScreen) {
    win().Menus().Action(Mnu::ZoomFit)->trigger();
    EXPECT_TRUE(win().Menus().Action(Mnu::ZoomFit)->isChecked());
    EXPECT_FALSE(win().Menus().Action(Mnu::Zoom1)->isChecked());
    EXPECT_EQ(win().Layout().Zoom(), 3);
    MoveToSmall();
    EXPECT_EQ(win().Layout().Zoom(), 2);
    EXPECT_EQ(win().centralWidget()->size(), QSize(666, 964));
    EXPECT_TRUE(win().Menus().Action(Mnu::ZoomFit)->isChecked());
}

TEST_F(WindowViewTest, TheScoreFieldHoldsNineDigits) {
    for (Mnu z : {Mnu::Zoom1, Mnu::Zoom2, Mnu::Zoom3}) {
        win().Menus().Action(z)->trigger();
        scoreLine.lblScore = "999999999";
        win().Present();
        QApplication::processEvents();
        QLabel* score = win().Row().Score();
        SCOPED_TRACE(MenuOf(z).name);
        QImage shot = score->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QRect inside(score->contentsRect().topLeft() * dpr, score->contentsRect().size() * dpr);
        // The rightmost column the digits ink, and the field's last column inside its border.
        int right = -1;
        const QRgb ground = shot.pixel(inside.left(), inside.bottom());
        for (int x = inside.left(); x <= inside.right(); ++x)
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) < qGray(ground) - 60) right = x;
        ASSERT_GE(right, 0);
        // A clipped digit inks the very last column.
        EXPECT_LT(right, inside.right());
    }
}

TEST_F(WindowViewTest, TheFirstShowIsAtTheSavedZoom) {
    // A fresh program whose view file holds 2x: sized before it first shows.
    SetPlatform(nullptr);
    plat.reset();
    ResetProgramState();
    WriteViewZoom(folder.string(), 2);
    plat = std::make_unique<QtPlatform>(folder.string());
    SetPlatform(plat.get());
    StartUp(1);
    QSize before = win().size();
    plat->ShowWindow();
    EXPECT_EQ(win().centralWidget()->size(), QSize(666, 964));
    EXPECT_EQ(win().size(), before.expandedTo(win().size()));
    // Nothing but black in the first picture.
    QImage first = win().Playfield()->grab().toImage();
    EXPECT_EQ(first.pixel(first.width() / 2, first.height() / 2), qRgb(0, 0, 0));
}

TEST_F(WindowViewTest, FullscreenHidesTheRestingPointer) {
    win().Menus().Action(Mnu::FullScreen)->trigger();
    ASSERT_TRUE(win().Layout().FullScreen());
    EXPECT_EQ(win().cursor().shape(), Qt::ArrowCursor);
    QTest::qWait(PointerHider::kIdleMs + 500);
    EXPECT_EQ(win().cursor().shape(), Qt::BlankCursor);
    QCursor::setPos(QCursor::pos() + QPoint(5, 5));
    QTest::qWait(400);
    EXPECT_EQ(win().cursor().shape(), Qt::ArrowCursor);
    // Leaving fullscreen gives the pointer back and the menu bar with it.
    QTest::qWait(PointerHider::kIdleMs + 500);
    win().Menus().Action(Mnu::FullScreen)->trigger();
    EXPECT_FALSE(win().Layout().FullScreen());
    EXPECT_EQ(win().cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(win().centralWidget()->size(), QSize(333, 482));
}

TEST_F(WindowViewTest, FullscreenMenusAtTheTopEdgeOrARightClick) {
    win().activateWindow();
    QApplication::setActiveWindow(&win());
    QWidget* field = win().Playfield();
    auto rightClick = [&] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(40, 40), field->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(field, &click);
    };
    // Windowed, a right click opens nothing (the menu bar is there).
    rightClick();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QCursor::setPos(200, 0);   // resting at the edge as fullscreen begins
    win().Menus().Action(Mnu::FullScreen)->trigger();
    ASSERT_TRUE(win().Layout().FullScreen());
    QTest::qWait(400);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "opened by a pointer already at the edge";
    // Away from the edge and back: the menus, holding the game's own menus.
    QCursor::setPos(200, 300);
    QTest::qWait(300);
    QCursor::setPos(200, 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000));
    QMenu* menus = win().Menus().FullScreenMenuOf();
    EXPECT_EQ(QApplication::activePopupWidget(), menus);
    QStringList titles;
    for (QAction* a : menus->actions()) titles << a->text();
    QStringList bar;
    for (QAction* a : win().menuBar()->actions()) bar << a->text();
    EXPECT_EQ(titles, bar);
    menus->hide();
    QCursor::setPos(200, 300);
    // A right click opens them too; the fullscreen item there ends fullscreen.
    rightClick();
    EXPECT_EQ(QApplication::activePopupWidget(), menus);
    menus->hide();
    win().Menus().Action(Mnu::FullScreen)->trigger();
    EXPECT_FALSE(win().Layout().FullScreen());
    QCursor::setPos(200, 0);
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the edge opens the menus in fullscreen only";
}

TEST_F(WindowViewTest, CrispAtAFractionalDesktopScale) {
    // 10 x zoom + 1: a scale the widget does not hold, + 2: an uneven or
    // misplaced block, + 3: a black frame, + 4: not the nearest whole scale.
    EXPECT_EQ(RunChild({"--scale-child", folder.string()}), 0);
}

} // namespace
} // namespace kv::test
