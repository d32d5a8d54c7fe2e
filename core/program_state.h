// The program's state that outlives a frame and is not the World: what each
// part of the game keeps between calls, in one place, with one reset.
//
// World (the game being played), Settings and the score line are its
// neighbours and keep their own layouts (the state dump and the replays read
// World field by field). Constant tables are not state and stay where they are.
// Left out on purpose: the surfaces, pictures and effect buffers (assets loaded
// once at start-up from the embedded data), the palette's nearest-colour cache
// (a memo of a constant function), and the tracer and the replay tap (attached
// by the host, which also detaches them).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/designed_window.h"
#include "core/menu.h"
#include "core/stage_source.h"
#include "platform/host.h"

namespace kv {

struct Enemy;

struct ProgramState {
    // The random generator (PCG32): its words, the draws since seeding, the seed.
    struct Random {
        uint64_t state = 0x853c49e6748fea9bULL;
        uint64_t inc = 0xda3e39cb94b95bdbULL;
        uint64_t drawn = 0;
        uint64_t seeded = 0;
        bool operator==(const Random&) const = default;
    } rnd;

    // The menu items as the player has checked and enabled them; filled from
    // the initial table on first use.
    struct Menus {
        MenuItem items[static_cast<int>(Mnu::Count)] = {};
        bool ready = false;
        bool operator==(const Menus&) const = default;
    } menus;

    // The numbered files the stage script reads (1..kMaxFiles), and the
    // player's stage folder ("" when none).
    struct Files {
        static constexpr int kMaxFiles = 8;
        std::unique_ptr<HostFile> open[kMaxFiles + 1] = {};
        bool inLongLine[kMaxFiles + 1] = {};   // the rest of a cut line is still to be skipped
        std::string userStageFolder;
        bool sharedFolderSaid = false;   // the notice of a shared program folder, once a run
        bool replayFailureSaid = false;  // a replay that could not be written, said once a run
        bool replayFailureShow = false;  // ... and still to be shown once the game's first frame runs
        bool settingsFailureSaid = false;
        bool operator==(const Files&) const = default;
    } files;

    // Where the stages come from, and the high-score sets of the sources not
    // live (the live source's entry is stale: its scores are in Settings).
    struct Stages {
        std::string quickPlayScript;
        StageSource live = StageSource::Game;
        HighScoreSet kept[3] = {};   // by StageSource
        bool userScoresUsed = false;
        bool operator==(const Stages&) const = default;
    } stages;

    // The frame loop's clocks for the fps figure and the pause sign.
    struct FrameLoop {
        uint32_t fpsStamp = 0;
        bool fpsStampTaken = false;
        uint32_t lastPauseShow = 1;   // never a multiple of 50
        bool operator==(const FrameLoop&) const = default;
    } frameLoop;

    // Behaviours put in place of a kind's own (tests and tools; none in play).
    struct Enemies {
        int16_t (*overrides[134])(Enemy& self) = {};
        bool operator==(const Enemies&) const = default;
    } enemies;

    // Start-up and shut-down: the window place as read (written back unchanged
    // by a platform without a window), whether shut-down has run, and the
    // player's digest choice while a run plays a stage chosen on the command line.
    struct StartUp {
        int32_t readLeft = kDesignedWindowLeft, readTop = kDesignedWindowTop;
        bool shuttingDown = false;
        struct DigestForRun {
            bool active = false;
            int16_t flgDigest = 0, DigestStage = 0, runStage = 0;
            bool operator==(const DigestForRun&) const = default;
        } digestForRun;
        bool operator==(const StartUp&) const = default;
    } startUp;

    bool operator==(const ProgramState&) const = default;
};

extern ProgramState programState;

// Closes the open files and puts every member back as a fresh ProgramState
// has it. World, Settings and the score line are reset beside it by
// ResetProgramState().
void ResetProgramStateMembers();

} // namespace kv
