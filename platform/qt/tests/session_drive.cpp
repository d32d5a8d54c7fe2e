// SPDX-License-Identifier: GPL-3.0-or-later
// One whole session on a real display server (Wayland or X11), driven from
// inside: start-up, F2, a few seconds of play, zoom 2x (used when the
// screen's free area holds it), fullscreen and back, then Exit through the
// Game menu. Prints what it finds; exits 1 on a fault.
// Usage: session_drive PROGRAM_FOLDER [LARGEST_ZOOM_THE_SCREEN_HOLDS (2)]
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "base/world.h"
#include "game/frame_loop.h"
#include "platform/qt/app_setup.h"
#include "platform/qt/main_window.h"
#include "platform/qt/menu_bar_view.h"
#include "platform/qt/playfield_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/score_row.h"
#include "platform/qt/window_layout.h"
#include "shell/shell.h"

namespace {

int faults = 0;

void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    if (!ok) ++faults;
}

// Steps a second or so apart, each run inside the game's own frame loop.
struct Step { int afterMs; std::function<void()> run; };

void RunSteps(QWidget& w, std::vector<Step> steps) {
    int at = 0;
    for (Step& s : steps) {
        at += s.afterMs;
        QTimer::singleShot(at, Qt::PreciseTimer, [&w, run = s.run] {
            // A headless compositor has no keyboard to give the window focus
            // with: the window is made the active one, as a click would.
            if (!w.isActiveWindow()) QApplication::setActiveWindow(&w);
            run();
        });
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int limit = argc > 2 ? std::atoi(argv[2]) : 2;
    const int zoom = std::min(2, limit);
    const QSize client = QSize(333, 482) * zoom;
    QApplication app(argc, argv);
    kv::SetUpApplication(app);
    kv::QtPlatform plat(argv[1]);
    kv::SetPlatform(&plat);
    kv::StartUp(1);
    plat.ShowWindow();
    kv::MainWindow& w = plat.Window();
    const QRect screen = w.screen()->geometry();
    std::printf("platform %s, screen %dx%d\n", qPrintable(QGuiApplication::platformName()), screen.width(),
                screen.height());

    RunSteps(w, {
        {1500, [&] {
             Check(w.isVisible(), "the window shows");
             QTest::keyClick(&w, Qt::Key_F2);
         }},
        {500, [&] { Check(kv::world.GameMode != kv::Title, "F2 starts a game"); }},
        {2500, [&] {
             w.Menus().Action(kv::Mnu::Zoom2)->trigger();
         }},
        {800, [&] {
             std::printf("largest zoom %d, frame %dx%d\n", w.Layout().MaxZoom(), w.frameGeometry().width(), w.frameGeometry().height());
             Check(w.Layout().MaxZoom() == limit, "the largest zoom the screen's free area holds");
             Check(w.Layout().Zoom() == zoom && w.centralWidget()->size() == client, "zoom 2x, or the largest that fits");
             QTest::keyClick(&w, Qt::Key_Return, Qt::AltModifier);
         }},
        {1500, [&] {
             Check(w.Layout().FullScreen() && w.isFullScreen(), "Alt+Enter: fullscreen");
             Check(w.size() == screen.size(), "fullscreen covers the screen");
             kv::PlayfieldView* pf = w.Playfield();
             const int s = pf->Scale();
             const QRectF pic = pf->PictureRect();
             std::printf("fullscreen scale %d, picture at %.0f,%.0f\n", s, pic.x(), pic.y());
             Check(s == std::min(screen.width() / 333, screen.height() / 461), "the largest whole scale");
             Check(std::abs(pic.center().x() - screen.width() / 2.0) <= 1 &&
                       std::abs(pic.center().y() - screen.height() / 2.0) <= 1,
                   "centred");
             Check(!w.menuBar()->isVisible() && w.Row().Score()->isVisible(), "menu bar hidden, score shown");
             QImage shot = w.grab().toImage();
             Check(shot.pixelColor(2, 2) == Qt::black, "black around the playfield");
             QTest::keyClick(&w, Qt::Key_Return, Qt::AltModifier);
         }},
        {1500, [&] {
             Check(!w.Layout().FullScreen() && !w.isFullScreen(), "Alt+Enter again: windowed");
             Check(w.centralWidget()->size() == client && w.menuBar()->isVisible(), "back at its zoom with its menu bar");
             // Exit through the Game menu, as a player would: Alt+G, then X.
             QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
         }},
        {800, [&] {
             QWidget* menu = QApplication::activePopupWidget();
             Check(menu != nullptr, "Alt+G opens the Game menu");
             if (menu) QTest::keyClick(menu, Qt::Key_X);
             else w.Menus().Action(kv::Mnu::End)->trigger();
         }},
        {5000, [&] {
             Check(false, "Exit ends the game");
             kv::ShutDown();
         }},
    });
    kv::RunFrameLoop();
    kv::SetPlatform(nullptr);
    std::printf("%s\n", faults ? "faults found" : "all ok");
    return faults ? 1 : 0;
}
