// SPDX-License-Identifier: GPL-3.0-or-later
// The program's state that outlives a frame and is not the World: what each
// part of the game keeps between calls, in one place, with one reset.
//
// Plain values throughout: a copy of the World and of the ProgramState is the
// whole running game, the random generator and the stage script's place
// included. World (the game being played), Settings and the score line are
// its neighbours and keep their own layouts (the state dump and the replays
// read World field by field). Constant tables are not state and stay where
// they are. Left out on purpose: the surfaces, pictures and effect buffers
// (assets loaded once at start-up from the embedded data), the palette's
// nearest-colour cache (a memo of a constant function), the tracer and the
// replay tap (attached by the host, which also detaches them), and the
// behaviours tests put in a kind's place (play/enemy/table.h).
#pragma once
#include <cstdint>
#include <string>

#include "base/designed_window.h"
#include "base/frame_clock.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/stage_file.h"
#include "base/stage_source.h"

namespace kv {

struct ProgramState {
    // The one random generator.
    RandomGenerator rnd;

    // The menu items as the player has checked and enabled them.
    MenuBar menus;

    // The numbered files the stage script reads (1..kMaxFiles), and the
    // player's stage folder ("" when none).
    struct Files {
        static constexpr int kMaxFiles = 8;
        StageFile open[kMaxFiles + 1] = {};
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
    FrameClock frameClock;

    // The music now playing.
    struct Music {
        std::string file;      // its path; "" when none
        uint32_t startedAt = 0;   // the platform clock's tick at which it stood at its beginning
        bool operator==(const Music&) const = default;
    } music;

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

    // The input the ship read last (after the keyboard or joystick mapping,
    // or a replay's), for the input display.
    struct ShipInput {
        int16_t dx = 0, dy = 0, b1 = 0, b2 = 0;
        bool operator==(const ShipInput&) const = default;
    } shipInput;

    // A frame run again (a rewind shows the frame before by running it once
    // more from the state before it): the input it was first run with, in
    // place of the keyboard's and the joystick's, while on.
    struct InputAgain {
        bool on = false;
        ShipInput input;
        bool operator==(const InputAgain&) const = default;
    } inputAgain;

    // A practice game: started from a chosen stage, lap and shield, it
    // raises no high score and is recorded apart. Ends at the title.
    struct Practice {
        bool active = false;
        int16_t stage = 1;     // 1..6
        int16_t lap = 1;       // 1..5
        int16_t shield = 100;  // 1..100
        bool operator==(const Practice&) const = default;
    } practice;

    bool operator==(const ProgramState&) const = default;
};

// The program's one instance. ResetProgramState() (base/world.h) puts it
// back as a fresh one has it, with the World, Settings and the score line.
extern ProgramState programState;

// True while a practice game is played.
inline bool Practicing() { return programState.practice.active; }

} // namespace kv
