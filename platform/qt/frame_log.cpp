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
#include <cstdlib>

namespace {

class FrameLog : public QObject {
public:
    explicit FrameLog(FILE* f) : QObject(qApp), f_(f) {}
    ~FrameLog() override { std::fclose(f_); }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) {
            auto* w = qobject_cast<QMainWindow*>(o);
            if (w && w->isVisible()) {
                timespec ts{};
                clock_gettime(CLOCK_REALTIME, &ts);
                std::fprintf(f_, "%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            }
        }
        return false;
    }

private:
    FILE* f_;
};

void InstallFrameLog() {
    const char* path = std::getenv("KORVANE_FRAME_LOG");
    if (!path || !*path) return;
    FILE* f = std::fopen(path, "w");
    if (!f) return;   // a measurement aid: the game plays on without it
    qApp->installEventFilter(new FrameLog(f));
    // The log is closed (and flushed) with the application object.
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFrameLog)
