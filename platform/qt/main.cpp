// korvane: the game on the desktop.

#include <QApplication>
#include <QIcon>
#include <chrono>
#include <string>
#include <string_view>

#include "core/frame_loop.h"
#include "core/menu.h"
#include "platform/qt/app_setup.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_platform.h"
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

// --fullscreen / --windowed: how the window starts (the view file otherwise).
bool WindowSwitch(int argc, char** argv, std::string_view name) {
    for (int i = 1; i < argc; ++i)
        if (name == argv[i]) return true;
    return false;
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
    if (WindowSwitch(argc, argv, "--fullscreen")) kv::SetChecked(kv::Mnu::FullScreen, true);
    if (WindowSwitch(argc, argv, "--windowed")) kv::SetChecked(kv::Mnu::FullScreen, false);
    plat.ShowWindow();
    splash.hide();
    kv::RunFrameLoop();
    kv::SetPlatform(nullptr);
    return 0;
}
