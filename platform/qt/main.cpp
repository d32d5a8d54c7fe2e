// SPDX-License-Identifier: GPL-3.0-or-later
// korvane: the game on the desktop.

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "base/files.h"
#include "base/menu.h"
#include "base/stage_source.h"
#include "game/frame_loop.h"
#include "platform/qt/app_setup.h"
#include "platform/qt/command_line.h"
#include "platform/qt/language.h"
#include "platform/qt/main_window.h"
#include "platform/qt/practice_desktop.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/replay_controls.h"
#include "platform/qt/replay_desktop.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/splash_form.h"
#include "platform/qt/window_layout.h"
#include "shell/shell.h"

namespace {

// The installed theme icon, else the one beside the program folder (build tree
// or an installed prefix).
QIcon GameIcon(const std::string& folder) {
    QIcon icon = QIcon::fromTheme("io.github.korvane.Korvane");
    if (!icon.availableSizes().isEmpty()) return icon;
    for (const char* file : {"../icons/hicolor/256x256/apps/io.github.korvane.Korvane.png",
                             "../icons/hicolor/256x256/apps/korvane.png"}) {
        QIcon f(QString::fromStdString(folder + file));
        if (!f.availableSizes().isEmpty()) return f;
    }
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    // --help, --version and a bad option answer before any window opens.
    kv::CommandLine options = kv::ParseCommandLine(argc, argv);
    if (int rc = kv::AnswerCommandLine(options, stdout, stderr); rc >= 0) return rc;

    QApplication app(argc, argv);
    kv::SetUpApplication(app);
    // Already running: that copy comes to the front (and plays the replay
    // asked for), this one ends.
    kv::SingleInstance instance(kv::SingleInstance::DefaultName());
    if (instance.HandOff(QString::fromStdString(options.replay))) {
        if (!options.replay.empty()) std::printf("korvane: already running: the replay is played there\n");
        // Stages are chosen when a copy starts: the running one keeps its own.
        if (options.stage > 0 || !options.stages.empty() || !options.playStage.empty())
            std::fprintf(stderr, "korvane: already running: --stage, --stages and --play-stage take effect in a "
                                 "new copy only (close the running one first)\n");
        return 0;
    }
    // --lang for this run only; otherwise the language the player chose last.
    kv::ApplyLanguage(options.lang.empty() ? kv::SavedLanguageChoice(kv::ProgramFolderOfExecutable())
                                           : *kv::ParseLanguageChoice(options.lang));
    // Ties the window to the desktop entry (Wayland) and gives it the game's icon.
    QGuiApplication::setDesktopFileName("io.github.korvane.Korvane");
    QApplication::setWindowIcon(GameIcon(kv::ProgramFolderOfExecutable()));

    kv::SplashForm splash;
    splash.ShowCentred();
    QApplication::processEvents();

    kv::QtPlatform plat(kv::ProgramFolderOfExecutable());
    kv::SetPlatform(&plat);
    plat.CatchEndSignals();
    plat.OpenDevices(kv::FindSoundfont(KORVANE_DEFAULT_SOUNDFONT));
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Stage authors: --stages DIR for another user stage folder, --play-stage FILE
    // to play one script at once (and again at every Start).
    kv::SetUserStageFolder(options.stages.empty() ? kv::DefaultUserStageFolder() : options.stages);
    if (!options.playStage.empty()) kv::SetQuickPlayScript(options.playStage);
    kv::StartUp(static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    if (options.fullscreen) kv::SetChecked(kv::Mnu::FullScreen, *options.fullscreen);
    // --scale and --rotate for this run: the view file keeps the player's own choice.
    if (options.scale || options.turn) {
        kv::ViewChoice v = plat.Window().Layout().View();
        v.scale = options.scale.value_or(v.scale);
        v.turn = options.turn.value_or(v.turn);
        plat.Window().SetView(v, false);
    }
    // Every game is recorded; `--replay FILE` plays one back from the first event step.
    kv::DesktopReplays replays(kv::DesktopReplays::DefaultFolder());
    replays.AddMenuItem(plat.Window());
    // ｹﾞｰﾑ → 練習... and the practice kit (states, rewind, pace, overlays).
    kv::DesktopPractice practice(plat, replays, kv::DesktopPractice::DefaultStateFolder());
    practice.AddMenuItems();
    // Pause, frame step, fast forward, a slider and "take over" while a replay plays.
    kv::ReplayControls replayControls(plat, replays, practice);
    if (!options.replay.empty())
        QTimer::singleShot(0, &replays, [&replays, file = QString::fromStdString(options.replay)] { replays.PlayFile(file); });
    plat.ShowWindow();
    QObject::connect(&instance, &kv::SingleInstance::raiseRequested, [&plat] {
        kv::MainWindow& w = plat.Window();
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
        w.show();
        w.raise();
        w.activateWindow();
    });
    // Between frames, as the menu item would; a game being played is not ended unasked.
    QObject::connect(&instance, &kv::SingleInstance::replayRequested, &replays,
                     [&replays](const QString& path) { replays.PlayFileAsked(path); }, Qt::QueuedConnection);
    if (options.stage > 0) kv::ChooseDigestStageForRun(options.stage);
    // Started from the first event step, as the Start item would be: the
    // frame loop begins at the title, and the game is recorded from its start.
    if (options.stage > 0 || kv::QuickPlaying()) QTimer::singleShot(0, [] { kv::MenuCommand(kv::Mnu::Start); });
    splash.hide();
    kv::RunFrameLoop();
    kv::SetPlatform(nullptr);
    return 0;
}
