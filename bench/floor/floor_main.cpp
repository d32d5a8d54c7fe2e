// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-floor: the least a program of the game's own stack costs doing
// what the game must do in a state, measured beside the game by
// bench/run_desktop.sh. A window of Qt Widgets presenting a picture of the
// playfield's size through the game's own playfield view at the game's zoom,
// twenty frames a second, every row changed each frame (or none, --still, as
// in a pause); with --audio, samples looped through SDL audio with the
// game's device buffer. --present window shows it through a plain QWindow's
// backing store instead, the other present path measured.
//
// Usage: korvane-floor [--zoom N] [--audio] [--still] [--present widget|window] [--frames N]
//   --frames N ends it after N frames (else it runs until its window is
//   closed). With KORVANE_FRAME_LOG=path set, a line per frame presented:
//   the wall clock in nanoseconds, as the game writes it.
#include <time.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/floor/changing_picture.h"
#include "bench/floor/pcm_voice.h"
#include "bench/floor/window_present.h"
#include "platform/qt/playfield_view.h"

namespace {

// The game's frame period, 20 frames a second.
constexpr int kFrameMs = 50;
constexpr int kMaxZoom = 4;
constexpr char kCaption[] = "korvane-floor";

struct Options {
    int zoom = 1;
    bool audio = false, still = false, window = false;
    long frames = 0;   // 0: until closed
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--audio") o.audio = true;
        else if (a == "--still") o.still = true;
        else if (a == "--zoom" && hasValue) o.zoom = std::atoi(argv[++i]);
        else if (a == "--frames" && hasValue) o.frames = std::atol(argv[++i]);
        else if (a == "--present" && hasValue) {
            const std::string p = argv[++i];
            if (p != "widget" && p != "window") return false;
            o.window = p == "window";
        } else return false;
    }
    return o.zoom >= 1 && o.zoom <= kMaxZoom && o.frames >= 0;
}

// One line per frame presented, when asked for.
class FrameLog {
public:
    FrameLog() {
        if (const char* path = std::getenv("KORVANE_FRAME_LOG"); path && *path) file_ = std::fopen(path, "w");
    }
    ~FrameLog() {
        if (file_) std::fclose(file_);
    }
    void Frame() {
        if (!file_) return;
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::fprintf(file_, "%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::fflush(file_);
    }

private:
    std::FILE* file_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--zoom 1-%d] [--audio] [--still] [--present widget|window] [--frames N]\n",
                     argv[0], kMaxZoom);
        return 2;
    }
    QApplication app(argc, argv);
    floor_bench::ChangingPicture picture;
    picture.Step();
    floor_bench::PcmVoice voice;
    if (o.audio && !voice.Start()) std::fprintf(stderr, "korvane-floor: no audio device: silent\n");

    std::unique_ptr<kv::PlayfieldView> view;
    std::unique_ptr<floor_bench::WindowPresent> window;
    if (o.window) {
        window = std::make_unique<floor_bench::WindowPresent>(picture.Picture(), o.zoom);
        window->setTitle(kCaption);
        window->show();
    } else {
        view = std::make_unique<kv::PlayfieldView>(picture.Picture(), nullptr);
        view->setWindowTitle(kCaption);
        view->setFixedSize(picture.Picture().w * o.zoom, picture.Picture().h * o.zoom);
        view->show();
    }

    FrameLog log;
    long frames = 0;
    QTimer clock;
    clock.setTimerType(Qt::PreciseTimer);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        if (!o.still) picture.Step();
        if (window) {
            // A plain window has nothing to compare with: a still picture is not drawn again.
            if (!o.still) {
                window->Present();
                log.Frame();
            }
        } else if (view->Capture()) {
            log.Frame();
        }
        if (o.frames > 0 && ++frames >= o.frames) QCoreApplication::quit();
    });
    clock.start(kFrameMs);
    return QApplication::exec();
}
