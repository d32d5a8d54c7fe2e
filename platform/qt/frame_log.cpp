// SPDX-License-Identifier: GPL-3.0-or-later
// Opt-in frame timing for measurements: with KORVANE_FRAME_LOG=path set, the
// game writes one line per frame shown in the main window, the wall clock in
// nanoseconds (CLOCK_REALTIME, so a script can set it beside the moment it
// started the program). Unset, nothing is installed and nothing is written.
//
// Every present asks the main window for one repaint; the window's update
// request is handled in the same frame's event step, so the requests come
// one a frame, at the frame's period.
#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <cstdio>
#include <memory>

#include "base/seam/host.h"

namespace {

class FrameLog : public QObject {
public:
    explicit FrameLog(std::unique_ptr<kv::HostWriteFile> log) : QObject(qApp), log_(std::move(log)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) {
            auto* w = qobject_cast<QMainWindow*>(o);
            if (w && w->isVisible()) {
                timespec ts{};
                clock_gettime(CLOCK_REALTIME, &ts);
                char line[32];
                int n = std::snprintf(line, sizeof line, "%lld\n",
                                      static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
                log_->Write(line, static_cast<size_t>(n));
            }
        }
        return false;
    }

private:
    std::unique_ptr<kv::HostWriteFile> log_;
};

void InstallFrameLog() {
    kv::Host& host = kv::TheHost();
    std::string path = host.Env("KORVANE_FRAME_LOG");
    if (path.empty()) return;
    // Each line is on the file as soon as it is written.
    auto log = host.OpenWrite(path);
    if (!log) return;   // a measurement aid: the game plays on without it
    qApp->installEventFilter(new FrameLog(std::move(log)));
    // The log is closed with the application object.
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFrameLog)
