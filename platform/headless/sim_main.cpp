// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-sim: plays the game with no window, for tests, soaks and benchmarks.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/files.h"
#include "base/replay_world.h"
#include "base/stage_source.h"
#include "base/trace.h"
#include "base/world.h"
#include "game/frame_loop.h"
#include "game/snapshot.h"
#include "media/embedded.h"
#include "platform/headless/autopilot.h"
#include "platform/headless/export_pictures.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/headless/run_options.h"
#include "platform/headless/sim_replay.h"
#include <cinttypes>
#include "base/seam/host.h"
#include "media/render/palette.h"
#include "media/render/surface.h"
#include "platform/headless/world_json.h"
#include "shell/shell.h"

using namespace kv;

namespace {

// The export folder and its parents, as the art generator's --png makes them.
// An export folder, made as the shell's mkdir -p would (mode less the umask).
bool MakeFolder(const std::string& dir) { return TheHost().MakeFolders(dir, 0777); }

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

// --export-pictures and --export-sounds write their files and end the run.
int ExportAssets(const RunOptions& o) {
    if (!o.pictureDir.empty()) {
        if (!MakeFolder(o.pictureDir)) return Fail("cannot create folder " + o.pictureDir);
        std::string err = ExportPictures(o.pictureDir);
        if (!err.empty()) return Fail(err);
        return 0;
    }
    if (!o.exportDir.empty()) {
        if (!MakeFolder(o.exportDir)) return Fail("cannot create folder " + o.exportDir);
        for (int id = 1000; id <= 1009; ++id) {
            const EmbeddedSound* s = FindEmbeddedSound(id);
            if (!s) return Fail("sound " + std::to_string(id) + " is not built in");
            std::string p = o.exportDir + "/" + std::to_string(id) + ".wav";
            std::string_view wave(reinterpret_cast<const char*>(s->data), s->size);
            if (!TheHost().WriteFileAtomic(p, wave, 0666)) return Fail("cannot write " + p + ": " + TheHost().LastError());
        }
        return 0;
    }
    return kGoOn;
}

int ReadInput(const std::string& path, std::vector<InputEvent>& events) {
    if (path.empty()) return kGoOn;
    // An input script is a few lines a second of play; more is not one.
    constexpr size_t kInputLimit = 64u << 20;
    std::string text, err;
    if (!TheHost().ReadFile(path, text, kInputLimit + 1))
        return Fail("cannot read input file " + path + ": " + TheHost().LastError());
    if (text.size() > kInputLimit) return Fail("input file " + path + " is larger than 64 MB");
    if (!ParseInputScript(text, events, err)) return Fail(path + ": " + err);
    return kGoOn;
}

// The --shot pictures, taken as their frames are shown; the first that
// cannot be written is kept to be said at the end.
struct ShotTaker {
    explicit ShotTaker(const std::vector<RunOptions::Shot>& s) : shots(s) {}
    const std::vector<RunOptions::Shot>& shots;
    std::vector<uint8_t> rgb = std::vector<uint8_t>(333 * 461 * 3);
    std::string failed, why;

    void Present(int f) {
        for (const auto& s : shots) {
            if (s.frame != f) continue;
            for (int i = 0; i < 333 * 461; ++i) {
                uint32_t c = kPalette[Ksmap.px[static_cast<size_t>(i)]];
                rgb[3 * i] = uint8_t(c >> 16); rgb[3 * i + 1] = uint8_t(c >> 8); rgb[3 * i + 2] = uint8_t(c);
            }
            if (!WritePng(s.path, 333, 461, rgb.data()) && failed.empty()) {
                failed = s.path;
                why = TheHost().LastError();
            }
        }
    }
};

// The --save-state files, each written at the top of its frame (or the first
// frame shown after it, when a pause showed frames without play); the first
// that cannot be written is kept to be said at the end.
struct StateSaver {
    explicit StateSaver(const std::vector<RunOptions::Shot>& s) : saves(s), done(s.size(), false) {}
    const std::vector<RunOptions::Shot>& saves;
    std::vector<bool> done;
    Snapshot state;
    std::string failed, why;

    void FrameTop(int frame) {
        for (size_t i = 0; i < saves.size(); ++i) {
            if (done[i] || saves[i].frame > frame) continue;
            done[i] = true;
            TakeSnapshot(state);
            state.frame = frame;
            std::string err;
            if (!WriteSnapshotFile(saves[i].path, state, err) && failed.empty()) {
                failed = saves[i].path;
                why = err;
            }
        }
    }
    // The saves whose frame the run never reached.
    std::string Missed() const {
        for (size_t i = 0; i < saves.size(); ++i)
            if (!done[i]) return saves[i].path + ": the run ended before frame " + std::to_string(saves[i].frame);
        return "";
    }
};

// The game from start-up to its shut-down, one frame at a time; `tw` is null
// without --trace, `loaded` without --load-state.
void PlayFrames(HeadlessPlatform& plat, const RunOptions& o, SimReplay& replay, TraceWriter* tw, const Snapshot* loaded,
                StateSaver& saver) {
    // While recording, the held shield is the recording's (said in its header).
    const bool runnerGod = o.god && !replay.recorder;
    StartUp(static_cast<unsigned long long>(o.seed));
    world.GameMode = Title;
    if (o.stage > 0) {
        // Digest play of one stage, as the settings dialog would choose it.
        settings.flgDigest = 1;
        settings.DigestStage = Wrap16(o.stage - 1);
    }
    // The script is played at once, as if Start had been chosen.
    if (!o.playStage.empty()) MenuCommand(Mnu::Start);
    int lastMode = -1;
    auto reportMode = [&]() {
        if (tw && world.GameMode != lastMode) {
            char b[96];
            std::snprintf(b, sizeof b, "{\"ev\":\"mode\",\"mode\":%d,\"stage\":%d}", world.GameMode, world.StageNo);
            tw->Line(b);
        }
        lastMode = world.GameMode;
    };
    if (replay.player) replay.player->Begin();
    if (loaded) {
        // The run goes on from the frame the state was saved at.
        plat.SeekFrame(loaded->frame);
        RestoreSnapshot(*loaded);
        if (replay.player) replay.player->PlaceAt(loaded->frame);
    }
    // No frame at all (a frame limit of 0 would mean none; a loaded state may be past it).
    if ((o.frames == 0 || (loaded && loaded->frame >= o.frames)) && (o.framesGiven || !replay.player)) ShutDown();
    while (!plat.Quitting()) {
        saver.FrameTop(plat.Frame());
        plat.BeginFrame();
        if (o.autopilot && !replay.player) Autopilot(plat);
        if (tw && o.sumEvery > 0 && plat.Frame() % o.sumEvery == 0) {
            char b[64];
            std::snprintf(b, sizeof b, "{\"ev\":\"sum\",\"hash\":\"%016" PRIx64 "\"}", WorldChecksum());
            tw->Line(b);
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
}

// The trace closed and the outputs asked for written; the first failure is the exit code.
int FinishOutputs(const RunOptions& o, FILE* trace, const ShotTaker& shots, const StateSaver& saver,
                  const SimReplay& replay) {
    if (!o.statePath.empty()) {
        std::string json = WorldJson() + "\n";
        auto out = TheHost().OpenWrite(o.statePath);
        if (!out || !out->Write(json.data(), json.size())) return WriteFailed(o.statePath, TheHost().LastError());
    }
    tracer = nullptr;
    if (trace) {
        bool traceOk = std::fflush(trace) == 0 && !std::ferror(trace);
        int traceErr = errno;
        if (std::fclose(trace) != 0 && traceOk) traceOk = false, traceErr = errno;
        if (!traceOk) return WriteFailed(o.tracePath, std::strerror(traceErr));
    }
    if (!shots.failed.empty()) return WriteFailed(shots.failed, shots.why);
    if (!saver.failed.empty()) return WriteFailed(saver.failed, saver.why);
    if (std::string missed = saver.Missed(); !missed.empty()) {
        std::fprintf(stderr, "korvane-sim: %s\n", missed.c_str());
        return 1;
    }
    if (!replay.recordError.empty()) return WriteFailed(o.recordPath, replay.recordError);
    return kGoOn;
}

} // namespace

int main(int argc, char** argv) {
    RunOptions o;
    o.folder = ProgramFolderOfExecutable();
    if (int rc = ParseOptions(argc, argv, o); rc != kGoOn) return rc;
    SetUserStageFolder(o.stagesDir);
    SetQuickPlayScript(o.playStage);
    if (int rc = ExportAssets(o); rc != kGoOn) return rc;

    HeadlessPlatform plat(o.folder);
    plat.keepSettings = o.keepSettings;
    plat.pace = o.pace;
    plat.recordCalls = false;
    std::vector<InputEvent> events;
    if (int rc = ReadInput(o.inputPath, events); rc != kGoOn) return rc;
    plat.SetInput(events);

    FILE* trace = nullptr;
    if (!o.tracePath.empty()) {
        trace = OpenOutput(o.tracePath);
        if (!trace) return WriteFailed(o.tracePath, std::strerror(errno));
    }
    TraceWriter tw(trace ? trace : stdout, plat);
    if (trace) {
        tracer = &tw;
        plat.onEvent = [&](const std::string& ev) { tw.Line(ev); };
    }
    // A state that cannot be read stops the run before it starts.
    std::unique_ptr<Snapshot> loaded;
    if (!o.loadState.empty()) {
        loaded = std::make_unique<Snapshot>();
        std::string err;
        if (!ReadSnapshotFile(o.loadState, *loaded, err)) return Fail(o.loadState + ": " + err);
    }
    StateSaver saver(o.saveStates);
    ShotTaker shots(o.shots);
    plat.onPresent = [&](int f) { shots.Present(f); };

    SimReplay replay;
    {
        std::string err;
        if (!replay.Open(o.recordPath, o.replayPath, o.god, static_cast<int>(o.sumEvery), err))
            return replay.recordError.empty() ? Fail(err) : WriteFailed(o.recordPath, replay.recordError);
    }
    SetPlatform(&plat);
    // departs: runner-replay-cap
    // A replay plays to its own end, up to --frames or the cap.
    plat.SetFrameLimit(static_cast<int>(replay.player && !o.framesGiven ? kReplayFrameCap : o.frames));
    auto wall0 = std::chrono::steady_clock::now();
    PlayFrames(plat, o, replay, trace ? &tw : nullptr, loaded.get(), saver);
    auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wall0).count();
    if (int rc = FinishOutputs(o, trace, shots, saver, replay); rc != kGoOn) return rc;
    double fps = wallMs > 0 ? plat.Frame() * 1000.0 / static_cast<double>(wallMs) : 0.0;
    std::printf("frames=%d game_ms=%u wall_ms=%lld fps=%.1f\n", plat.Frame(), plat.Ticks(), static_cast<long long>(wallMs), fps);
    SetTap(nullptr);
    return replay.Report();
}
