// korvane-sim: plays the game with no window, for tests, soaks and benchmarks.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/arith.h"
#include "assets/embedded.h"
#include "core/files.h"
#include "core/frame_loop.h"
#include "core/stage_source.h"
#include "core/trace.h"
#include "core/world.h"
#include "platform/headless/autopilot.h"
#include "platform/headless/check_main.h"
#include "platform/headless/export_pictures.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/headless/sim_replay.h"
#include "core/replay_world.h"
#include <cinttypes>
#include "platform/headless/world_json.h"
#include "platform/host.h"
#include "render/palette.h"
#include "render/surface.h"
#include "shell/shell.h"

using namespace kv;

namespace {

// The export folder and its parents, as the art generator's --png makes them.
bool MakeFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec && std::filesystem::is_directory(dir, ec);
}

int Fail(const std::string& msg) {
    std::fprintf(stderr, "korvane-sim: %s\n", msg.c_str());
    return 2;
}

// An output the run was asked for could not be written: said with the path
// and the reason, and the run fails.
int WriteFailed(const std::string& path, const std::string& why) {
    // departs: runner-write-failures
    std::fprintf(stderr, "korvane-sim: cannot write %s: %s\n", path.c_str(), why.c_str());
    return 1;
}

// Opened without waiting on a pipe nobody reads; the writes then wait as usual.
FILE* OpenOutput(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "w");
    if (!f) close(fd);
    return f;
}

// A playback without --frames stops after ten hours of play, whatever its
// last line says.
constexpr long long kReplayFrameCap = 20LL * 60 * 60 * 10;

bool ParseInt(const char* s, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (errno || end == s || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

class TraceWriter : public Tracer {
public:
    TraceWriter(FILE* f, HeadlessPlatform& p) : f_(f), p_(p) {}
    void Line(const std::string& body) { std::fprintf(f_, "{\"f\":%d,%s\n", p_.Frame(), body.c_str() + 1); }
    void Spawn(int slot, int kind, int x, int y, int life) override {
        Printf("{\"ev\":\"spawn\",\"slot\":%d,\"kind\":%d,\"x\":%d,\"y\":%d,\"life\":%d}", slot, kind, x, y, life);
    }
    void Kill(int slot, int kind, int32_t points, int mult) override {
        Printf("{\"ev\":\"kill\",\"slot\":%d,\"kind\":%d,\"points\":%d,\"mult\":%d}", slot, kind, points, mult);
    }
    void Score(int32_t score) override { Printf("{\"ev\":\"score\",\"score\":%d}", score); }
    void Hit(int shield) override { Printf("{\"ev\":\"hit\",\"shield\":%d}", shield); }
    void ScriptLine(std::string_view text) override {
        std::string s = "{\"ev\":\"line\",\"text\":\"";
        for (unsigned char c : text) {
            if (c == '"' || c == '\\') { s += '\\'; s += static_cast<char>(c); }
            else if (c < 0x20) { char b[8]; std::snprintf(b, sizeof b, "\\u%04x", c); s += b; }
            else s += static_cast<char>(c);
        }
        Line(s + "\"}");
    }

private:
    template <typename... A> void Printf(const char* fmt, A... a) {
        char b[256];
        std::snprintf(b, sizeof b, fmt, a...);
        Line(b);
    }
    FILE* f_;
    HeadlessPlatform& p_;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: korvane-sim [--folder DIR] [--seed N] [--frames N] [--input FILE] [--trace FILE]\n"
                 "                   [--shot FRAME:FILE.png]... [--state FILE] [--god] [--autopilot]\n"
                 "                   [--keep-settings] [--record FILE] [--replay FILE] [--checksum-every N]\n"
                 "                   [--stage N] [--export-sounds DIR] [--export-pictures DIR]\n"
                 "                   [--stages DIR] [--play-stage FILE]\n"
                 "       korvane-sim --check FILE...\n");
}

} // namespace

int main(int argc, char** argv) {
    std::string folder = ProgramFolderOfExecutable(), inputPath, tracePath, statePath, exportDir, pictureDir;
    // No user stage folder unless named: a run is the same on every machine.
    std::string stagesDir, playStage;
    std::string recordPath, replayPath;
    long long seed = 1, frames = 200, stage = 0, sumEvery = 0;
    bool framesGiven = false;
    bool god = false, autopilot = false, keepSettings = false;
    struct Shot { long long frame; std::string path; };
    std::vector<Shot> shots;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--god") god = true;
        else if (a == "--keep-settings") keepSettings = true;
        else if (a == "--autopilot") autopilot = true;
        else if (a == "--help" || a == "-h") { Usage(); return 0; }
        else if (a == "--check") return CheckScripts(argc - i - 1, argv + i + 1);
        else if (a == "--folder" || a == "--input" || a == "--trace" || a == "--state" || a == "--export-sounds" || a == "--export-pictures" ||
                 a == "--seed" || a == "--frames" || a == "--shot" || a == "--stage" || a == "--stages" || a == "--play-stage" ||
                 a == "--record" || a == "--replay" || a == "--checksum-every") {
            const char* v = value(a.c_str());
            if (!v) return Fail("option " + a + " needs a value");
            if (a == "--folder") folder = v;
            else if (a == "--input") inputPath = v;
            else if (a == "--trace") tracePath = v;
            else if (a == "--state") statePath = v;
            else if (a == "--export-sounds") exportDir = v;
            else if (a == "--export-pictures") pictureDir = v;
            else if (a == "--stages") stagesDir = v;
            else if (a == "--play-stage") playStage = v;
            else if (a == "--record") recordPath = v;
            else if (a == "--replay") replayPath = v;
            else if (a == "--checksum-every") { if (!ParseInt(v, 1, 1000000000LL, sumEvery)) return Fail("bad --checksum-every value: " + std::string(v)); }
            else if (a == "--seed") { if (!ParseInt(v, 0, 0x7fffffffffffffffLL, seed)) return Fail("bad --seed value: " + std::string(v)); }
            else if (a == "--stage") { if (!ParseInt(v, 1, 6, stage)) return Fail("bad --stage value (1 to 6): " + std::string(v)); }
            else if (a == "--frames") {
                if (!ParseInt(v, 0, 1000000000LL, frames)) return Fail("bad --frames value: " + std::string(v));
                framesGiven = true;
            }
            else {
                std::string s = v;
                size_t c = s.find(':');
                Shot sh;
                if (c == std::string::npos || c + 1 >= s.size() || !ParseInt(s.substr(0, c).c_str(), 0, 1000000000LL, sh.frame))
                    return Fail("bad --shot value (FRAME:FILE.png): " + s);
                sh.path = s.substr(c + 1);
                shots.push_back(sh);
            }
        } else {
            Usage();
            return Fail("unknown option: " + a);
        }
    }
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (stage > 0 && !playStage.empty()) return Fail("--stage and --play-stage choose the stage both: use one");
    SetUserStageFolder(stagesDir);
    SetQuickPlayScript(playStage);

    if (!pictureDir.empty()) {
        if (!MakeFolder(pictureDir)) return Fail("cannot create folder " + pictureDir);
        std::string err = ExportPictures(pictureDir);
        if (!err.empty()) return Fail(err);
        return 0;
    }
    if (!exportDir.empty()) {
        if (!MakeFolder(exportDir)) return Fail("cannot create folder " + exportDir);
        for (int id = 1000; id <= 1009; ++id) {
            const EmbeddedSound* s = FindEmbeddedSound(id);
            if (!s) return Fail("sound " + std::to_string(id) + " is not built in");
            std::string p = exportDir + "/" + std::to_string(id) + ".wav";
            std::ofstream o(p, std::ios::binary);
            o.write(reinterpret_cast<const char*>(s->data), s->size);
            if (!o) return Fail("cannot write " + p);
        }
        return 0;
    }

    HeadlessPlatform plat(folder);
    plat.keepSettings = keepSettings;
    plat.recordCalls = false;
    std::vector<InputEvent> events;
    if (!inputPath.empty()) {
        // An input script is a few lines a second of play; more is not one.
        constexpr size_t kInputLimit = 64u << 20;
        std::string text, err;
        if (!TheHost().ReadFile(inputPath, text, kInputLimit + 1))
            return Fail("cannot read input file " + inputPath + ": " + TheHost().LastError());
        if (text.size() > kInputLimit) return Fail("input file " + inputPath + " is larger than 64 MB");
        if (!ParseInputScript(text, events, err)) return Fail(inputPath + ": " + err);
    }
    plat.SetInput(events);

    FILE* trace = nullptr;
    if (!tracePath.empty()) {
        trace = OpenOutput(tracePath);
        if (!trace) return WriteFailed(tracePath, std::strerror(errno));
    }
    TraceWriter tw(trace ? trace : stdout, plat);
    if (trace) {
        tracer = &tw;
        plat.onEvent = [&](const std::string& ev) { tw.Line(ev); };
    }
    std::vector<uint8_t> rgb(333 * 461 * 3);
    std::string shotFailed, shotWhy;
    plat.onPresent = [&](int f) {
        for (const auto& s : shots) {
            if (s.frame != f) continue;
            for (int i = 0; i < 333 * 461; ++i) {
                uint32_t c = kPalette[Ksmap.px[static_cast<size_t>(i)]];
                rgb[3 * i] = uint8_t(c >> 16); rgb[3 * i + 1] = uint8_t(c >> 8); rgb[3 * i + 2] = uint8_t(c);
            }
            if (!WritePng(s.path, 333, 461, rgb.data()) && shotFailed.empty()) {
                shotFailed = s.path;
                shotWhy = TheHost().LastError();
            }
        }
    };

    SimReplay replay;
    {
        std::string err;
        if (!replay.Open(recordPath, replayPath, god, static_cast<int>(sumEvery), err))
            return replay.recordError.empty() ? Fail(err) : WriteFailed(recordPath, replay.recordError);
    }
    // While recording, the held shield is the recording's (said in its header).
    const bool runnerGod = god && !replay.recorder;
    SetPlatform(&plat);
    // departs: runner-replay-cap
    // A replay plays to its own end, up to --frames or the cap.
    plat.SetFrameLimit(static_cast<int>(replay.player && !framesGiven ? kReplayFrameCap : frames));
    auto wall0 = std::chrono::steady_clock::now();
    StartUp(static_cast<unsigned long long>(seed));
    world.GameMode = Title;
    if (stage > 0) {
        // Digest play of one stage, as the settings dialog would choose it.
        settings.flgDigest = 1;
        settings.DigestStage = Wrap16(stage - 1);
    }
    // The script is played at once, as if Start had been chosen.
    if (!playStage.empty()) MenuCommand(Mnu::Start);
    int lastMode = -1, lastStage = -1;
    auto reportMode = [&]() {
        if (trace && (world.GameMode != lastMode)) {
            char b[96];
            std::snprintf(b, sizeof b, "{\"ev\":\"mode\",\"mode\":%d,\"stage\":%d}", world.GameMode, world.StageNo);
            tw.Line(b);
        }
        lastMode = world.GameMode;
        lastStage = world.StageNo;
    };
    if (replay.player) replay.player->Begin();
    // No frame at all (a frame limit of 0 would mean none).
    if (frames == 0 && (framesGiven || !replay.player)) ShutDown();
    while (!plat.Quitting()) {
        plat.BeginFrame();
        if (autopilot && !replay.player) Autopilot(plat);
        if (trace && sumEvery > 0 && plat.Frame() % sumEvery == 0) {
            char b[64];
            std::snprintf(b, sizeof b, "{\"ev\":\"sum\",\"hash\":\"%016" PRIx64 "\"}", WorldChecksum());
            tw.Line(b);
        }
        if (runnerGod) {
            world.Shield = 100;
            if (world.MyHit < 0) world.MyHit = 0;
        }
        if (plat.Frame() == 0) reportMode();
        RunFrame();
        if (runnerGod) world.Shield = 100;
        reportMode();
        plat.EndFrame();
        if (replay.Ended()) ShutDown();
    }
    (void)lastStage;
    auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wall0).count();
    if (!statePath.empty()) {
        std::string json = WorldJson() + "\n";
        auto o = TheHost().OpenWrite(statePath);
        if (!o || !o->Write(json.data(), json.size())) return WriteFailed(statePath, TheHost().LastError());
    }
    tracer = nullptr;
    if (trace) {
        bool traceOk = std::fflush(trace) == 0 && !std::ferror(trace);
        int traceErr = errno;
        if (std::fclose(trace) != 0 && traceOk) traceOk = false, traceErr = errno;
        if (!traceOk) return WriteFailed(tracePath, std::strerror(traceErr));
    }
    if (!shotFailed.empty()) return WriteFailed(shotFailed, shotWhy);
    if (!replay.recordError.empty()) return WriteFailed(recordPath, replay.recordError);
    double fps = wallMs > 0 ? plat.Frame() * 1000.0 / static_cast<double>(wallMs) : 0.0;
    std::printf("frames=%d game_ms=%u wall_ms=%lld fps=%.1f\n", plat.Frame(), plat.Ticks(), static_cast<long long>(wallMs), fps);
    SetTap(nullptr);
    return replay.Report();
}
