// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the menu bar against the menu table, commands and locking,
// the score line, the zoom, the keys, the menu hold and the close box.
#include <csignal>

#include <QAction>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "game/frame_loop.h"
#include "game/score.h"
#include "media/render/surface.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/window_placement.h"
#include "qt_fixture.h"
#include "shell/settings_file.h"
#include "shell/shell.h"

namespace kv::test {
// Drives one real main window through its menu actions, sent key events, window moves and the
// playfield buffer, then checks what the widgets show against what the game state holds. The
// Describe functions flatten the menu bar into text, which is compared with one literal both at
// the start and after a game has been reset. Most tests first change the game's shared globals or
// trigger an action, then call Present, DoEvents or processEvents so the change can reach the
// widgets, and only then read them. The expected values assume the starting state the fixture sets
// up, down to the window's place in the saved settings line.
int ChildMain(int, char**) { return -1; }
namespace {

// One line per item as the menu bar shows it: caption, shortcut, and
// [x] checked / [ ] unchecked for checkable items, "(off)" when disabled.
std::string Describe(QMenu* menu, int depth = 0) {
    std::string out;
    for (QAction* a : menu->actions()) {
        out += std::string(depth * 2, ' ');
        // A separator has no caption, shortcut or check mark, so its line is finished here and the
        // parts below are skipped.
        if (a->isSeparator()) {
            out += "-\n";
            continue;
        }
        out += a->text().toStdString();
        // The suffixes come in a fixed order: shortcut, check mark, then "(off)". toString gives
        // Qt's portable spelling by default, so <Alt+Return> reads the same on each platform.
        if (!a->shortcut().isEmpty()) out += " <" + a->shortcut().toString().toStdString() + ">";
        if (a->isCheckable()) out += a->isChecked() ? " [x]" : " [ ]";
        if (!a->isEnabled()) out += " (off)";
        out += "\n";
        // A submenu's caption line is already out, so its items follow it one level deeper. Each
        // level adds two spaces.
        if (a->menu()) out += Describe(a->menu(), depth + 1);
    }
    return out;
}

std::string DescribeBar(MainWindow& w) {
    std::string out;
    // Each entry of the bar must own a menu, because Describe uses the pointer without a test.
    // Starting at depth 1 sets the items two spaces in under their "# " heading.
    for (QAction* a : w.menuBar()->actions()) out += "# " + a->text().toStdString() + "\n" + Describe(a->menu(), 1);
    return out;
}

// Compared byte for byte, so the half-width and full-width kana and the & mnemonics count. A
// change to a caption, shortcut, order or starting check in the menu table has to be made here
// too. No line has "(off)": every item is enabled on the title.
constexpr const char* kInitialBar =
    "# ｹﾞｰﾑ(&G)\n"
    "  スタート(&S) <F2>\n"
    "  一時停止(&P) <F3> [ ]\n"
    "  リセット(&R) <F8>\n"
    "  -\n"
    "  終了(&X)\n"
    "# 設定(&O)\n"
    "  音楽(&M) <F11> [x]\n"
    "  効果音(&S) <F12> [x]\n"
    "  音量(&V)...\n"
    "  -\n"
    "  難易度(&R)\n"
    "    &EASY [ ]\n"
    "    &NORMAL [x]\n"
    "    &HARD [ ]\n"
    "  ｼｮｯﾄ切り替え(&C)\n"
    "    オート(&A) <F5> [x]\n"
    "    マニュアル(&M) <F6> [ ]\n"
    "  詳細設定(&O)...\n"
    "  キー設定(&K)...\n"
    "  -\n"
    "  fps値表示(&F) [ ]\n"
    "  ﾉｰｳｪｲﾄ(&N) [ ]\n"
    "  非アクティブ時に一時停止(&I) [x]\n"
    "# 表示(&V)\n"
    "  等倍(&1) [x]\n"
    "  2倍(&2) [ ]\n"
    "  3倍(&3) [ ]\n"
    "  画面に合わせる(&F) [ ]\n"
    "  拡大方式(&C)\n"
    "    整数倍(&W) [x]\n"
    "    画面いっぱい(&F) [ ]\n"
    "  回転(&R)\n"
    "    なし(&N) [x]\n"
    "    右に90°(&R) [ ]\n"
    "    左に90°(&L) [ ]\n"
    "  -\n"
    "  全画面表示(&U) <Alt+Return> [ ]\n"
    "  -\n"
    "  スクリーンショット(&S) <F9>\n"
    "  -\n"
    "  言語 / Language(&L)\n"
    "    日本語(&J) [x]\n"
    "    &English [ ]\n"
    "    システムに合わせる / Follow system(&S) [ ]\n"
    "# ﾍﾙﾌﾟ(&H)\n"
    "  目次(&C) <F1>\n"
    "  -\n"
    "  ﾊﾞｰｼﾞｮﾝ情報(&A)\n";

class MainWindowTest : public QtGameTest {};

TEST_F(MainWindowTest, MenuBarIsTheMenuTable) {
    EXPECT_EQ(DescribeBar(win()), kInitialBar);
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane(仮)");
}

TEST_F(MainWindowTest, ExclusivePairsAndToggles) {
    struct Step { Mnu item; std::vector<Mnu> checked, unchecked; const char* level; const char* mode; };
    // The steps build on each other, with no reset between them. Easy in the third step leaves "E"
    // in the level column to the end, and Manual's "M" lasts until Auto puts "A" back. Music and
    // Sound start checked, so one trigger clears them; Nowait starts clear, so one trigger sets
    // it.
    const Step steps[] = {
        {Mnu::Hard, {Mnu::Hard}, {Mnu::Easy, Mnu::Normal}, "H", "A"},
        {Mnu::Hard, {Mnu::Hard}, {Mnu::Easy, Mnu::Normal}, "H", "A"},   // choosing it again keeps it
        {Mnu::Easy, {Mnu::Easy}, {Mnu::Normal, Mnu::Hard}, "E", "A"},
        {Mnu::Manual, {Mnu::Manual}, {Mnu::Auto}, "E", "M"},
        {Mnu::Manual, {Mnu::Manual}, {Mnu::Auto}, "E", "M"},
        {Mnu::Auto, {Mnu::Auto}, {Mnu::Manual}, "E", "A"},
        {Mnu::Music, {}, {Mnu::Music}, "E", "A"},
        {Mnu::Sound, {}, {Mnu::Sound}, "E", "A"},
        {Mnu::Nowait, {Mnu::Nowait}, {}, "E", "A"},
    };
    for (const Step& s : steps) {
        win().Menus().Action(s.item)->trigger();
        // The two letters are read from the labels below, so a frame is presented first to bring
        // them up to date.
        win().Present();
        SCOPED_TRACE(MenuOf(s.item).name);
        for (Mnu m : s.checked) {
            // The game's own check state and the menu action's are tested separately, since either
            // could change without the other.
            EXPECT_TRUE(Checked(m));
            EXPECT_TRUE(win().Menus().Action(m)->isChecked()) << MenuOf(m).name;
        }
        for (Mnu m : s.unchecked) {
            EXPECT_FALSE(Checked(m));
            EXPECT_FALSE(win().Menus().Action(m)->isChecked()) << MenuOf(m).name;
        }
        EXPECT_EQ(win().Row().Level()->text().toStdString(), s.level);
        EXPECT_EQ(win().Row().ShotMode()->text().toStdString(), s.mode);
    }
    EXPECT_EQ(world.SoundOn, 0);
}

TEST_F(MainWindowTest, AGameLocksStartAndTheOtherDifficulties) {
    Spit(folder / "stage1.scb", "");
    win().Menus().Action(Mnu::Start)->trigger();
    // The locks below exist only in a running game, so the test stops here if none started.
    ASSERT_EQ(world.GameMode, StageIntro);
    EXPECT_FALSE(win().Menus().Action(Mnu::Start)->isEnabled());
    EXPECT_FALSE(win().Menus().Action(Mnu::Easy)->isEnabled());
    // The difficulty being played, NORMAL by default, stays enabled while the other two are
    // locked.
    EXPECT_TRUE(win().Menus().Action(Mnu::Normal)->isEnabled());
    EXPECT_FALSE(win().Menus().Action(Mnu::Hard)->isEnabled());
    // A shortcut of a locked item does nothing.
    QTest::keyClick(&win(), Qt::Key_F2);
    EXPECT_EQ(world.GameMode, StageIntro);
    win().Menus().Action(Mnu::Break)->trigger();
    EXPECT_EQ(world.GameMode, Title);
    // Comparing the whole bar catches any lock or check the game left behind: a Start still locked
    // would show as "(off)".
    EXPECT_EQ(DescribeBar(win()), kInitialBar);
}

TEST_F(MainWindowTest, ModelChangesReachTheMenuBar) {
    // Start-up and the game change checks and locks outside any menu click.
    SetChecked(Mnu::Pause, true);
    SetEnabled(Mnu::Start, false);
    // The menu is read only after the events have run, so the window may bring its actions up to
    // date either at once or from the event loop.
    plat->DoEvents();
    EXPECT_TRUE(win().Menus().Action(Mnu::Pause)->isChecked());
    EXPECT_FALSE(win().Menus().Action(Mnu::Start)->isEnabled());
}

TEST_F(MainWindowTest, ScoreLinePlacesColoursAndFaces) {
    struct Case { QLabel* label; QRect place; QRgb color; const char* family; };
    // The score uses the theme's own text colour, which can differ between desktops, so it is read
    // from the window instead of being written out.
    const QRgb text = win().palette().color(QPalette::WindowText).rgb();
    const ScoreRow& row = win().Row();
    const Case cases[] = {
        {row.ShotMode(), {0, 463, 14, 19}, qRgb(0x80, 0x80, 0x80), "IPAGothic"},
        {row.Level(), {16, 463, 14, 19}, qRgb(0x80, 0x80, 0x80), "IPAGothic"},
        {row.Plus(), {32, 463, 86, 19}, qRgb(0, 0, 255), "IPAPGothic"},
        {row.Score(), {120, 463, 86, 19}, text, "IPAPGothic"},
    };
    for (const Case& c : cases) {
        QLabel* l = c.label;
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(QRect(l->mapTo(win().centralWidget(), QPoint(0, 0)), l->size()), c.place);
        EXPECT_EQ(l->palette().color(QPalette::WindowText).rgb(), c.color);
        EXPECT_EQ(QFontInfo(l->font()).family().toStdString(), c.family);
        // 15 pixels, or as little less as nine digits need.
        EXPECT_LE(l->font().pixelSize(), 15);
        EXPECT_GE(l->font().pixelSize(), 13);
        EXPECT_TRUE(l->font().bold());
        EXPECT_FALSE(l->autoFillBackground());
    }
    // The frame is 2 pixels wider than the meter on each side: 120 + 4 = 124 across and 12 + 4 =
    // 16 down.
    QWidget* meterFrame = win().Row().Meter()->parentWidget();
    EXPECT_EQ(QRect(meterFrame->mapTo(win().centralWidget(), QPoint(0, 0)), meterFrame->size()), QRect(208, 464, 124, 16));
    EXPECT_EQ(win().Row().Meter()->size(), QSize(120, 12));
    // The heights add up: the playfield takes 461, the labels start at 463, and 463 + 19 = 482.
    EXPECT_EQ(win().centralWidget()->size(), QSize(333, 482));
    EXPECT_EQ(win().Playfield()->geometry(), QRect(0, 0, 333, 461));
    // Before the first game: the letters, nothing else.
    win().Present();
    EXPECT_EQ(win().Row().ShotMode()->text(), "A");
    EXPECT_EQ(win().Row().Level()->text(), "N");
    EXPECT_TRUE(win().Row().Plus()->text().isEmpty());
    EXPECT_TRUE(win().Row().Score()->text().isEmpty());
    // Cleared first so that the total comes from this one call: 1250 x 4 = 5000, shown padded to
    // nine digits.
    world.Score = 0;
    AddScore(1250, 4);
    win().Present();
    EXPECT_EQ(win().Row().Plus()->text(), " 1250x4");
    EXPECT_EQ(win().Row().Score()->text(), "000005000");
    // The nine digits fit inside the border.
    QLabel* score = win().Row().Score();
    EXPECT_LE(QFontMetrics(score->font()).horizontalAdvance("000000000"), score->contentsRect().width());
}

TEST_F(MainWindowTest, PresentShowsThePlayfieldThroughThePalette) {
    // The buffer is indexed row first, then column, while QImage::pixel takes x first: Row(10)[20]
    // is pixel(20, 10).
    Ksmap.Row(10)[20] = 255;   // white
    Ksmap.Row(11)[20] = 0;
    win().Present();
    const QImage& img = win().Playfield()->Image();
    EXPECT_EQ(img.size(), QSize(333, 461));
    EXPECT_EQ(img.pixel(20, 10), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(20, 11), qRgb(0, 0, 0));
}

// What the window itself holds: the playfield as the screen would get it.
QImage OnScreen(QWidget& w) {
    // Paints still waiting in the queue have to run first, or the picture would show the frame
    // before.
    QApplication::processEvents();
    QWidget* top = w.window();
    const QPoint at = w.mapTo(top, QPoint(0, 0));
    // This reads the window's existing pixels, where QWidget::grab would paint the widget afresh
    // and hide rows that were wrongly left stale.
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), w.width(), w.height()).toImage();
}

// A frame that changes a few rows draws only those rows again, straight into
// the window; the rest stays as it was shown, at every zoom. A painter that
// cannot take the picture directly (a 16-bit image here) gets the same.
TEST_F(MainWindowTest, ChangedRowsAloneAreDrawnAgainAndTheRestStays) {
    for (int z : {1, 2, 3}) {
        SCOPED_TRACE(z);
        win().Menus().Action(z == 1 ? Mnu::Zoom1 : z == 2 ? Mnu::Zoom2 : Mnu::Zoom3)->trigger();
        // Neighbours differ by 7 across and 3 down (modulo 256), so a row or column drawn one
        // place off gives a different index.
        for (int y = 0; y < 461; ++y)
            for (int x = 0; x < 333; ++x) Ksmap.Row(y)[x] = static_cast<uint8_t>((x * 7 + y * 3) & 0xFF);
        win().Present();
        PlayfieldView& pf = *win().Playfield();
        const QImage before = OnScreen(pf);
        // Also guards the pixel reads below, which rely on exactly z screen pixels for each
        // playfield pixel.
        ASSERT_EQ(before.size(), QSize(333 * z, 461 * z));
        EXPECT_FALSE(pf.Capture()) << "an unchanged frame asks for nothing";
        // The first, a middle and the last row, so that a mistake at either edge of the changed
        // range shows up.
        for (int x = 0; x < 333; ++x) Ksmap.Row(0)[x] = Ksmap.Row(200)[x] = Ksmap.Row(460)[x] = 255;
        win().Present();
        const QImage after = OnScreen(pf);
        for (int y = 0; y < 461; ++y)
            for (int x : {0, 100, 332}) {
                // The old picture is read at the top left of a pixel's block and the new one at
                // its bottom right. At zoom 3, x = 100 reads columns 300 and 302, so a block drawn
                // only in part fails.
                const QRgb want = y == 0 || y == 200 || y == 460 ? qRgb(255, 255, 255) : before.pixel(x * z, y * z);
                ASSERT_EQ(after.pixel(x * z + z - 1, y * z + z - 1), want) << x << "," << y;
            }
        QImage sixteen(pf.size() * pf.devicePixelRatioF(), QImage::Format_RGB16);
        sixteen.setDevicePixelRatio(pf.devicePixelRatioF());
        pf.render(&sixteen);
        // Sixteen bits drop the low bits of each colour, so the expected picture takes the same
        // trip through RGB16 before the two are compared.
        EXPECT_EQ(sixteen.convertToFormat(QImage::Format_RGB32), after.convertToFormat(QImage::Format_RGB32)
                                                                      .convertToFormat(QImage::Format_RGB16)
                                                                      .convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(MainWindowTest, ZoomEnlargesInWholeCrispSteps) {
    // A checkerboard is the hardest case for scaling: any smoothing would mix black and white into
    // grey along every edge.
    for (int y = 0; y < 461; ++y)
        for (int x = 0; x < 333; ++x) Ksmap.Row(y)[x] = static_cast<uint8_t>((x + y) & 1 ? 255 : 0);
    // Starts at 2 because 1 is already in force, and ends at 1 so that shrinking back is tested as
    // well.
    for (int z : {2, 3, 1}) {
        win().Menus().Action(z == 1 ? Mnu::Zoom1 : z == 2 ? Mnu::Zoom2 : Mnu::Zoom3)->trigger();
        win().Present();
        QApplication::processEvents();
        SCOPED_TRACE(z);
        EXPECT_EQ(win().Layout().Zoom(), z);
        EXPECT_EQ(win().centralWidget()->size(), QSize(333 * z, 482 * z));
        QLabel* score = win().Row().Score();
        EXPECT_EQ(QRect(score->mapTo(win().centralWidget(), QPoint(0, 0)), score->size()),
                  QRect(120 * z, 463 * z, 86 * z, 19 * z));
        EXPECT_LE(win().Row().Score()->font().pixelSize(), 15 * z);
        EXPECT_GE(win().Row().Score()->font().pixelSize(), 13 * z);
        QImage shot = win().Playfield()->grab().toImage();
        ASSERT_EQ(shot.width(), 333 * z * shot.devicePixelRatio());
        // Each playfield pixel is a whole z x z block of one colour: no smoothing.
        for (int py : {0, 7, 300}) {
            for (int px : {0, 5, 200}) {
                QRgb want = ((px + py) & 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                for (int dy = 0; dy < z; ++dy)
                    for (int dx = 0; dx < z; ++dx) EXPECT_EQ(shot.pixel(px * z + dx, py * z + dy), want);
            }
        }
    }
}

TEST_F(MainWindowTest, KeysFollowTheWindowsKeyEvents) {
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; Key want; };
    // The keypad modifier decides between keys with the same Qt code: Key_Left alone is Left, but
    // with the modifier it is Pad4.
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, Key::Left},   {Qt::Key_Right, Qt::NoModifier, Key::Right},
        {Qt::Key_Up, Qt::NoModifier, Key::Up},       {Qt::Key_Down, Qt::NoModifier, Key::Down},
        {Qt::Key_8, Qt::KeypadModifier, Key::Pad8},  {Qt::Key_4, Qt::KeypadModifier, Key::Pad4},
        {Qt::Key_6, Qt::KeypadModifier, Key::Pad6},  {Qt::Key_2, Qt::KeypadModifier, Key::Pad2},
        {Qt::Key_Left, Qt::KeypadModifier, Key::Pad4},   // keypad with Num Lock off
        {Qt::Key_Z, Qt::NoModifier, Key::Z},         {Qt::Key_X, Qt::ShiftModifier, Key::X},
        {Qt::Key_Shift, Qt::ShiftModifier, Key::Shift}, {Qt::Key_Control, Qt::ControlModifier, Key::Ctrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.want));
        QKeyEvent down(QEvent::KeyPress, c.key, c.mods);
        // sendEvent delivers before it returns, so the key state can be read on the next line
        // without running the event loop.
        QApplication::sendEvent(&win(), &down);
        EXPECT_TRUE(plat->KeyDown(c.want));
        // A repeat's release does not let go of the key.
        QKeyEvent repeat(QEvent::KeyRelease, c.key, c.mods, QString(), true);
        QApplication::sendEvent(&win(), &repeat);
        EXPECT_TRUE(plat->KeyDown(c.want));
        QKeyEvent up(QEvent::KeyRelease, c.key, c.mods);
        QApplication::sendEvent(&win(), &up);
        // This also leaves the key up for the next case, which matters for Pad4, tested twice.
        EXPECT_FALSE(plat->KeyDown(c.want));
    }
    // The digit row is not the keypad.
    QKeyEvent row(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier);
    QApplication::sendEvent(&win(), &row);
    EXPECT_FALSE(plat->KeyDown(Key::Pad8));
}

TEST_F(MainWindowTest, LosingTheFocusReleasesEveryKey) {
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Z}) {
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&win(), &down);
    }
    // Without this the checks below would pass even if no press had ever been registered.
    ASSERT_TRUE(plat->KeyDown(Key::Left));
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&win(), &out);
    EXPECT_FALSE(plat->KeyDown(Key::Left));
    EXPECT_FALSE(plat->KeyDown(Key::Z));
}

TEST_F(MainWindowTest, AnOpenMenuHoldsTheGame) {
    QMenu* game = win().Menus().MenuOf(Mnu::Game);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&win(), &down);
    // popup returns at once, unlike exec, so the menu is still open when DoEvents is called below.
    game->popup(win().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QApplication::activePopupWidget());
    EXPECT_FALSE(plat->KeyDown(Key::Left));   // the menu has the keys now
    // Nothing else closes the menu, so this timer, which fires inside DoEvents, is what lets that
    // call return.
    QTimer::singleShot(300, Qt::PreciseTimer, game, [game] { game->hide(); });
    QElapsedTimer t;
    t.start();
    plat->DoEvents();
    // The clock starts slightly after the timer, so 250 leaves some slack below the 300 ms.
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_FALSE(QApplication::activePopupWidget());
}

TEST_F(MainWindowTest, WindowPlaceInTwips) {
    // The test screens: 3840 x 2160 at (0, 0) and 1280 x 1024 beside it at (3840, 0).
    const QPoint usual = CentredOn(win().frameGeometry().size(), QGuiApplication::primaryScreen()->availableGeometry());
    struct Case { int32_t left, top; QPoint px; int32_t backLeft, backTop; };
    // A pixel is 15 twips: 1740 / 15 = 116 and 1800 / 15 = 120. 1741 and 1807 land on the same
    // pixel, yet must come back as given. 75900 / 15 = 5060 leaves 60 pixels before the right edge
    // at 5120, so the window is centred and the new place is written back instead.
    const Case cases[] = {
        {1740, 1800, {116, 120}, 1740, 1800},
        {1741, 1807, {116, 120}, 1741, 1807},      // not whole pixels: written back unchanged
        {1740, 30000, {116, 2000}, 1740, 30000},   // bars on screen, the rest below it: left as it is
        {55500, 0, {3700, 0}, 55500, 0},           // across both screens
        {73800, 1800, {4920, 120}, 73800, 1800},   // partly off the right edge, 200 pixels of the bars on it
        {75900, 1800, usual, usual.x() * 15, usual.y() * 15},     // 60 pixels: out of reach
        {-150, -45, usual, usual.x() * 15, usual.y() * 15},       // title bar off the top-left corner
        {76500, 9000, usual, usual.x() * 15, usual.y() * 15},     // off the right of the second screen
        {57600, 15300, usual, usual.x() * 15, usual.y() * 15},    // below the second screen's foot
        {-3000000, 9000000, usual, usual.x() * 15, usual.y() * 15},
    };
    // The place as the settings line gives it and as it is written back.
    auto place = [](int32_t left, int32_t top) {
        // Only the place is set; the other fields keep the record's defaults.
        SettingsRecord r;
        r.Left = left;
        r.Top = top;
        ApplySettings(r);
    };
    for (const Case& c : cases) {
        place(c.left, c.top);
        QApplication::processEvents();
        EXPECT_EQ(win().pos(), c.px) << c.left << "," << c.top;
        const SettingsRecord back = CurrentSettings();
        EXPECT_EQ(back.Left, c.backLeft) << c.left << "," << c.top;
        EXPECT_EQ(back.Top, c.backTop) << c.left << "," << c.top;
    }
    // Moved by the user: the new place, in twips.
    win().move(40, 7);
    // After a real move the place is taken from the window, not from the last settings: 40 x 15 =
    // 600 and 7 x 15 = 105.
    const SettingsRecord moved = CurrentSettings();
    EXPECT_EQ(moved.Left, 600);
    EXPECT_EQ(moved.Top, 105);
}

TEST_F(MainWindowTest, FpsCaptionGoesBackWhenUnchecked) {
    win().Menus().Action(Mnu::Fps)->trigger();
    plat->SetCaption("Korvane(仮) [20fps]");
    win().Menus().Action(Mnu::Fps)->trigger();
    EXPECT_EQ(win().windowTitle().toStdString(), "Korvane(仮)");
}

TEST_F(MainWindowTest, CloseBoxSavesAsExitDoes) {
    settings.HiScoreNormal = 777;
    win().close();
    EXPECT_TRUE(plat->Quitting());
    // The first two fields are the window's place in twips, and the 777 set above is the
    // thirteenth field. The line ends in CR LF.
    EXPECT_EQ(Slurp(folder / "kavrin.ini"), "1740,1800,1,1,1,1,1,1,19,0,0,0,777,0,3,2,1,0\r\n");
    // The Exit item after it finds the work done.
    std::filesystem::remove(folder / "kavrin.ini");
    MenuCommand(Mnu::End);
    EXPECT_FALSE(std::filesystem::exists(folder / "kavrin.ini"));
}

TEST_F(MainWindowTest, TerminateSignalSavesAndEnds) {
    // Must come before the raise, since SIGTERM's default action would end the test process.
    plat->CatchEndSignals();
    settings.HiScoreHard = 31337;
    raise(SIGTERM);
    // The save and the quit flag are checked only after this, because the signal may be acted on
    // from the event loop.
    plat->DoEvents();
    EXPECT_TRUE(plat->Quitting());
    EXPECT_EQ(Slurp(folder / "kavrin.ini"), "1740,1800,1,1,1,1,1,1,19,0,0,0,0,31337,3,2,1,0\r\n");
}

TEST_F(MainWindowTest, ExitItemSavesAndEndsTheLoop) {
    win().Menus().Action(Mnu::End)->trigger();
    EXPECT_TRUE(plat->Quitting());
    EXPECT_FALSE(win().isVisible());
    EXPECT_TRUE(std::filesystem::exists(folder / "kavrin.ini"));
    RunFrameLoop();   // returns at once: no further frame runs
}

} // namespace
} // namespace kv::test
