// korvane: the game on the desktop.

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <chrono>
#include <string>

#include "core/frame_loop.h"
#include "platform/qt/app_setup.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/replay_desktop.h"
#include "platform/qt/splash_form.h"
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
    QApplication app(argc, argv);
    kv::SetUpApplication(app);
    // Ties the window to the desktop entry (Wayland) and gives it the game's icon.
    QGuiApplication::setDesktopFileName("io.github.korvane.Korvane");
    QApplication::setWindowIcon(GameIcon(kv::ProgramFolderOfExecutable()));

    kv::SplashForm splash;
    splash.ShowCentred();
    QApplication::processEvents();

    kv::QtPlatform plat(kv::ProgramFolderOfExecutable());
    kv::SetPlatform(&plat);
    plat.CatchEndSignals();
    plat.OpenDevices(KORVANE_DEFAULT_SOUNDFONT);
    auto now = std::chrono::system_clock::now().time_since_epoch();
    kv::StartUp(static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // Every game is recorded; `--replay FILE` plays one back from the first event step.
    kv::DesktopReplays replays(kv::DesktopReplays::DefaultFolder());
    replays.AddMenuItem(plat.Window());
    const QStringList args = QApplication::arguments();
    if (int i = static_cast<int>(args.indexOf("--replay")); i > 0 && i + 1 < args.size())
        QTimer::singleShot(0, &replays, [&replays, file = args[i + 1]] { replays.PlayFile(file); });
    plat.Window().show();
    plat.Window().activateWindow();
    plat.Window().setFocus();
    splash.hide();
    kv::RunFrameLoop();
    kv::SetPlatform(nullptr);
    return 0;
}
