// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdio>

#include "base/arith.h"
#include "base/files.h"
#include "base/seam/host.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "platform/qt/help_window.h"
#include "platform/qt/main_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/pad_navigator.h"
#include "platform/qt/settings_form.h"
#include "platform/qt/version_form.h"
#include "platform/qt/volume_dialog.h"
#include "platform/qt/window_layout.h"
#include "platform/qt/window_placement.h"
#include "platform/qt/work_area.h"
#include "shell/desktop_choices.h"
#include "shell/shell.h"

#include "platform/sdl/sdl_audio.h"

namespace kv {

// The effect voice and the sequencer; silent when there is no sound device.
class SdlAudioBox {
public:
    SdlAudio audio;
    bool open = false;
};

namespace {
constexpr int64_t kNsPerMs = 1000000;

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

timespec AsTimespec(int64_t ns) { return {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}; }

int endPipe[2] = {-1, -1};
void OnEndSignalRaw(int) {
    char c = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    ssize_t r = write(endPipe[1], &c, 1);
    (void)r;
}
} // namespace

QtPlatform::QtPlatform(std::string folder) : folder_(std::move(folder)), audio_(std::make_unique<SdlAudioBox>()) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    clockOrigin_ = MonotonicNs();
    // The frame loop's sleeps end when asked, not up to 50 us later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    window_ = std::make_unique<MainWindow>(*this);
    pad_ = new PadNavigator(*window_, [this] { return joystick_.PadHeld(); });
}

QtPlatform::~QtPlatform() {
    HelpClose();
    if (audio_->open) audio_->audio.Close();
    joystick_.Close();
    delete signalNotifier_;
    delete wakeNotifier_;
    if (wakeTimer_ >= 0) close(wakeTimer_);
    window_.reset();
}

void QtPlatform::CatchEndSignals() {
    if (endPipe[0] < 0 && pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = OnEndSignalRaw;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    signalNotifier_ = new QSocketNotifier(endPipe[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier_, &QSocketNotifier::activated, [this] { OnEndSignal(); });
    // The desktop session closing: save now; the session then closes the window.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) { SaveSettings(); });
}

void QtPlatform::OnEndSignal() {
    char buf[16];
    while (read(endPipe[0], buf, sizeof buf) > 0) {}
    if (!ShuttingDown()) ShutDown();
}

void QtPlatform::OpenDevices(const std::string& soundfont) {
    joystick_.Open(SettingsFolderFor(folder_) + "gamecontrollerdb.txt");
    audio_->open = audio_->audio.Open(soundfont);
    if (!audio_->open) std::fprintf(stderr, "korvane: no sound device: playing silently\n");
    else audio_->audio.UseTuneCache(TuneCache::DefaultFolder());
    SetVolumes(ReadVolume(folder_, kMusicVolumeKey), ReadVolume(folder_, kEffectsVolumeKey));
}

void QtPlatform::SetVolumes(int musicPercent, int effectsPercent) {
    musicVolume_ = musicPercent;
    effectsVolume_ = effectsPercent;
    // Squared, so that each step sounds about as large as the last.
    auto gain = [](int percent) { return float(percent * percent) / 10000.0f; };
    audio_->audio.SetGains(gain(musicPercent), gain(effectsPercent));
}

void QtPlatform::PlayTestTone() { PlayEffect(Sfx::SmallPop); }

void QtPlatform::MenuShown() { ReleaseAllKeys(); }

void QtPlatform::ReleaseAllKeys() {
    // departs: own-window-keys
    for (bool& k : keys_) k = false;
}

uint32_t QtPlatform::Ticks() { return static_cast<uint32_t>((MonotonicNs() - clockOrigin_) / kNsPerMs); }

int64_t QtPlatform::DeadlineNs(uint32_t deadline) const {
    // The tick count wraps after 49 days; the deadline is taken as the one
    // nearest to now.
    int64_t nowMs = (MonotonicNs() - clockOrigin_) / kNsPerMs;
    int64_t ms = nowMs + static_cast<int32_t>(deadline - static_cast<uint32_t>(nowMs));
    return clockOrigin_ + ms * kNsPerMs;
}

void QtPlatform::WaitUntil(uint32_t deadline) {
    // One absolute sleep to the very nanosecond the tick count reaches the
    // deadline: the kernel wakes the thread a tenth of a millisecond late at
    // most, so the period holds without a spin burning the core.
    const timespec ts = AsTimespec(DeadlineNs(deadline));
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}

void QtPlatform::WaitForEvents(uint32_t deadline) {
    if (static_cast<int32_t>(deadline - Ticks()) <= 0) return;
    if (wakeTimer_ < 0) {
        wakeTimer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
        if (wakeTimer_ < 0) return Platform::WaitForEvents(deadline);
        wakeNotifier_ = new QSocketNotifier(wakeTimer_, QSocketNotifier::Read);
        QObject::connect(wakeNotifier_, &QSocketNotifier::activated, [this] {
            uint64_t expirations;
            ssize_t r = read(wakeTimer_, &expirations, sizeof expirations);
            (void)r;
        });
    }
    // The event loop sleeps until a window event or the timer, whichever is
    // first, and handles what came before it returns.
    itimerspec timer{};
    timer.it_value = AsTimespec(DeadlineNs(deadline));
    if (timerfd_settime(wakeTimer_, TFD_TIMER_ABSTIME, &timer, nullptr) != 0) return Platform::WaitForEvents(deadline);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    timer.it_value = {};
    timerfd_settime(wakeTimer_, 0, &timer, nullptr);
}

void QtPlatform::DoEvents() {
    // The game pad's presses since the last look, run by the events below.
    pad_->Poll();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An open drop-down menu holds the game, as a modal dialog does.
    while (!quitting_ && QApplication::activePopupWidget()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (quitting_) return;
    window_->SyncMenus();
}

void QtPlatform::SetCaption(const std::string& text) { window_->SetGameCaption(text); }

void QtPlatform::Present() { window_->Present(); }

// The game draws on its own 256-colour surface whatever the display, so the
// speed the warning is about is always there: the surface's depth is reported.
// departs: colour-depth-8
int QtPlatform::ColorDepth() { return 8; }

Answer QtPlatform::Ask(BoxKind kind, const std::string& text, const std::string& title) {
    if (quitting_) return DismissAnswer(kind);
    ReleaseAllKeys();
    return ShowMessageBox(window_.get(), kind, text, title);
}

void QtPlatform::PlaySound(int id, const uint8_t* wave, size_t size) {
    (void)id;
    if (audio_->open && wave && size && !effectsHeld_) audio_->audio.PlayWave(wave, size);
}

void QtPlatform::OpenSequencer() {
    if (!audio_->open) return;
    // Every tune the game may play, rendered in the background so that it
    // plays from the cache: the program's and an author's own.
    std::vector<std::string> tunes;
    for (const std::string& folder : {folder_, UserStageFolder()}) {
        if (folder.empty()) continue;
        std::vector<std::string> names = TheHost().ListFolder(folder);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mid") == 0) tunes.push_back(folder + name);
    }
    audio_->audio.PrepareTunes(tunes);
}

MusicResult QtPlatform::StartMusic(const std::string& path, uint32_t fromMs) {
    return audio_->audio.StartMusic(path, fromMs);
}

void QtPlatform::StopMusic() { audio_->audio.StopMusic(); }

void QtPlatform::HelpOpen() {
    // Reading help during a game: the game waits.
    if (world.GameMode != Title && !Checked(Mnu::Pause)) window_->Command(KeyAction::Pause);
    if (!help_) help_ = new HelpWindow(QString::fromStdString(folder_));
    help_->ShowContents();
}

void QtPlatform::HelpClose() {
    if (help_) {
        help_->close();
        delete help_.data();
    }
}

void QtPlatform::ShowSettingsDialog() {
    if (quitting_) return;
    ReleaseAllKeys();
    SettingsForm form(window_.get());
    form.move(window_->pos() + QPoint(8, 44));
    form.exec();
}

void QtPlatform::ShowVersionDialog() {
    if (quitting_) return;
    ReleaseAllKeys();
    VersionForm form(window_.get());
    form.move(window_->pos() + QPoint(8, 44));
    form.exec();
}

void QtPlatform::Quit() {
    quitting_ = true;
    // A signal may arrive while a dialog or box is open: close them all, so
    // their loops end and no further frame runs.
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) break;
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window_->hide();
}

bool QtPlatform::PositionUnknown() {
    // A Wayland client is never told where its window is.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void QtPlatform::MoveWindow(ScreenPoint topLeft) {
    wanted_ = QPoint(topLeft.x, topLeft.y);
    Place();
}

void QtPlatform::Place() {
    QPoint p = wanted_;
    // Restored as it was, even partly off screen, as long as the title bar
    // and the menu bar can be reached; otherwise the middle of the primary screen.
    // departs: saved-place-reachable
    WindowLayout& layout = window_->Layout();
    QSize frame = layout.FrameSize();
    if (!BarsReachable(QRect(p, frame), layout.BarsHeight(), WorkAreas())) {
        if (QScreen* s = QGuiApplication::primaryScreen()) p = CentredOn(frame, WorkAreaOf(s));
    }
    placedX_ = p.x();
    placedY_ = p.y();
    if (window_->isVisible()) layout.MoveFrameTo(p);
    else window_->move(p);
}

void QtPlatform::ShowWindow() {
    // The zoom and fullscreen the menus hold are the window's before it
    // shows, and so is its place (checked again at its final size).
    window_->SyncMenus();
    window_->Layout().LimitZoomAt(wanted_);
    Place();
    window_->ShowAt(QPoint(placedX_, placedY_));
    window_->activateWindow();
    window_->setFocus();
}

std::optional<ScreenPoint> QtPlatform::WindowPosition() {
    // departs: wayland-place-kept
    if (PositionUnknown()) return std::nullopt;   // the place read is then written back
    QPoint p = window_->Layout().FramePosition();
    return ScreenPoint{p.x(), p.y()};
}

} // namespace kv
