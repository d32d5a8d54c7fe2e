// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop: one pass per 50 ms, a state machine on GameMode and ModeTimer.
#include "base/arith.h"
#include "game/frame_loop.h"

#include <string>

#include "base/files.h"
#include "base/game_texts.h"
#include "base/menu.h"
#include "base/playfield.h"
#include "base/program_state.h"
#include "base/seam/host.h"
#include "base/seam/platform.h"
#include "base/stage_source.h"
#include "base/world.h"
#include "game/score.h"
#include "game/screens.h"
#include "media/audio/audio.h"
#include "media/render/effects.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/enemy/bosses/bosses.h"
#include "play/enemy/bullets.h"
#include "play/enemy/explosions.h"
#include "play/enemy/table.h"
#include "play/game_tap.h"
#include "play/player/collide.h"
#include "play/player/ship.h"
#include "play/script/script.h"

namespace kv {
namespace {

// Digest play: one chosen stage, then the prompt. A practice game plays on
// from its stage whatever the digest choice says.
bool DigestGame() { return settings.flgDigest == 1 && !Practicing(); }

// One stage, then the results and back: digest play, or a quick-played script.
bool OneStageGame() { return DigestGame() || QuickPlaying(); }

// The ship's frame; a ship whose dying countdown ran out ends the game there.
void MoveShip() {
    UpdatePlayer();
    if (ShipLost()) GameOver();
}

// The stage-6 boss core keeps turning where the last boss fell.
void DrawFallenCore() {
    if (world.BossSlot < 0) return;
    world.CurEnemy = world.Enemies[world.BossSlot];
    DrawBossCore(world.CurEnemy, Wrap16(world.CurEnemy.X + 64), Wrap16(world.CurEnemy.Y + 58));
    world.Enemies[world.BossSlot] = world.CurEnemy;
}

// How long each mode's steps last, by its ModeTimer (WarnTimer for the wait
// after a boss has fallen).
constexpr int16_t kLogoZoomEnd = 48;      // the title logo zooms in up to here
constexpr int16_t kTitleCycleEnd = 240;   // then the title shows until the zoom plays again
constexpr int16_t kStageIntroEnd = 40;    // "STAGE n" and "READY", then play
constexpr int16_t kStageEndWait = -50;    // from the boss's fall to the stage results
constexpr int16_t kResultsEnd = 130;      // the results, then the next stage (or the prompt)
constexpr int16_t kFinalGlowEnd = 119;    // the last boss's glow,
constexpr int16_t kFinalFlashEnd = 130;   // its flash,
constexpr int16_t kFinalBlastEnd = 240;   // and the debris until the ending starts
constexpr int16_t kEndingEnd = 901;       // the ending, then the next loop from stage 1

void TitleWork() {
    World& w = world;
    UpdateStars();
    if (w.ModeTimer < 0) {
        DrawGameOverScreen();
        w.ModeTimer += 1;
    } else if (w.ModeTimer <= kLogoZoomEnd) {
        if (w.ModeTimer == 0) {
            CloseAllFiles();   // the last game's stage script is closed here
            w.ModeTimer = 1;
        }
        DrawLogoZoom();
        w.ModeTimer += 1;
        w.FrameStatics.TitleY = 166;
    } else {
        w.ModeTimer += 1;
        DrawTitleScreen();
        // The logo zoom plays again; files are not closed again.
        if (w.ModeTimer > kTitleCycleEnd) w.ModeTimer = 1;
    }
}

void StageIntroWork() {
    World& w = world;
    UpdateStars();
    if (w.ModeTimer > 1) DrawStageIntro();
    MoveShip();
    UpdateMytamas();
    w.ModeTimer += 1;
    if (w.ModeTimer > kStageIntroEnd) w.GameMode = Play;
}

void PlayWork() {
    World& w = world;
    UpdateStars();
    CheckHits();
    if (w.WarnTimer < 0) {
        if (w.StageNo == 6) DrawFallenCore();
        w.WarnTimer -= 1;
        if (w.WarnTimer < kStageEndWait) {
            StopMusic();
            w.GameMode = StageResults;
            w.ModeTimer = 0;
            ComputeStageResults();
        }
    }
    StepScript();
    UpdateEnemies();
    UpdateBombs();
    UpdateMytamas();
    MoveShip();
    UpdateEntamas();
    UpdateDots();
}

void StageResultsWork() {
    World& w = world;
    if (w.ModeTimer == 0 && Checked(Mnu::Music)) {
        bool ending = w.StageNo == 6 && !OneStageGame();
        PlayMusic(StageFilePath(ending ? "ending.mid" : "clear.mid"));
    }
    DrawResultsScreen();
    UpdateStars();
    if (w.StageNo == 6) DrawFallenCore();
    UpdateBombs();
    MoveShip();
    UpdateDots();
    w.ModeTimer += 1;
    if (w.ModeTimer > kResultsEnd) {
        // departs: quick-play-no-prompt
        if (QuickPlaying()) {
            // An author's loop: back to the title, where Start reads the file again.
            ResetCommand();
        } else if (DigestGame()) {
            if (DigestPrompt() == Answer::Yes) {
                ResetCommand();
                StartCommand();
            } else {
                settings.flgDigest = 0;
                ResetCommand();
            }
        } else {
            // kept: final-blast-scroll
            w.StageNo += 1;
            if (w.StageNo > 6) {
                for (auto& e : w.Entamas) e.Frame = -1;
                w.GameMode = FinalBlast;
                w.ModeTimer = 0;
            } else {
                StartStage(w.StageNo);
                if (w.GameMode == StageIntro) {
                    w.Shield = Wrap16(w.Shield + 60 > 100 ? 100 : w.Shield + 60);
                    DrawShieldMeter();
                }
            }
        }
    }
}

void FinalBlastWork() {
    World& w = world;
    UpdateStars();
    w.ModeTimer += 1;
    int16_t t = w.ModeTimer;
    if (t <= kFinalGlowEnd) {
        // The glow is centred on the fallen boss, whose record CurEnemy holds.
        if (w.BossSlot >= 0) w.CurEnemy = w.Enemies[w.BossSlot];
        DrawFinalGlow(t);
        DrawFallenCore();
    } else if (t <= kFinalFlashEnd) {
        DrawFinalFlash(t);
    } else if (t == kFinalBlastEnd) {
        w.ModeTimer = 0;
        w.GameMode = Ending;
    }
    MoveShip();
    MoveDebris();
}

void EndingWork() {
    World& w = world;
    w.ModeTimer += 1;
    DrawEnding(w.ModeTimer);
    if (w.ModeTimer >= kEndingEnd) {
        w.LoopCount += 1;
        if (w.LoopCount > 3) w.LoopCount = 5;
        w.StageNo = 1;
        w.Shield = 100;
        DrawShieldMeter();
        StartStage(1);
    }
}

void PresentAndPause() {
    Platform& p = Plat();
    for (;;) {
        p.Present();
        for (;;) {
            p.DoEvents();
            if (GameTap* t = Tap()) t->Events();
            if (p.Quitting()) return;
            if (!Checked(Mnu::Pause)) return;
            // While paused the frame is shown again on each multiple of 50 ms.
            // departs: pause-reshow
            uint32_t now = p.Ticks();
            if (programState.frameClock.PauseShowDue(now)) break;
            // Hold until the next multiple of 50, or until an event comes.
            p.WaitForEvents((now / 50 + 1) * 50);
        }
        BitBlt(Ksmap, 10, 431, 85, 24, Pic(PicId::picPaused), 0, 0, SRCCOPY);
    }
}

} // namespace

void StartStage(int16_t stage) {
    World& w = world;
    CloseAllFiles();
    w.ScriptFile = FreeFile();
    std::string name = "stage" + std::to_string(stage) + ".scb";
    std::string path = StageFilePath(name);
    if (QuickPlaying()) {
        path = QuickPlayScript();
        name = path.substr(path.find_last_of('/') + 1);
    }
    if (!OpenForInput(w.ScriptFile, path)) {
        // Without its script the stage cannot run: say so and go back to the title.
        // departs: missing-stage-script
        PathFacts f = TheHost().Facts(path, true);
        Text why = f.type == PathFacts::None   ? Text::StageFileMissing
                   : f.type != PathFacts::File ? Text::StageFileNotRegular
                                               : Text::StageFileUnreadable;
        PlayBox(BoxKind::Warning, FillText(why, name), TextOf(Text::Title));
        ResetCommand();
        return;
    }
    w.GameMode = StageIntro;
    w.SpawnCount = 0;
    w.KillCount = 0;
    ResetWorld();
    w.ModeTimer = 0;
    if (Checked(Mnu::Music)) PlayMusic(StageFilePath("stage" + std::to_string(stage) + ".mid"));
    PlayEffectIfOn(Sfx::StageChime);
}

void StartCommand() {
    World& w = world;
    SetEnabled(Mnu::Start, false);
    SetEnabled(Mnu::Easy, false);
    SetEnabled(Mnu::Normal, false);
    SetEnabled(Mnu::Hard, false);
    if (Checked(Mnu::Easy)) SetEnabled(Mnu::Easy, true);
    if (Checked(Mnu::Normal)) SetEnabled(Mnu::Normal, true);
    if (Checked(Mnu::Hard)) SetEnabled(Mnu::Hard, true);
    SetChecked(Mnu::Pause, false);
    // Decided afresh at each start: a stage copied into the user folder since
    // the last game makes this one a user-stage game with its own high scores.
    UseHighScoresOf(CurrentStageSource());
    const ProgramState::Practice& practice = programState.practice;
    if (QuickPlaying()) w.StageNo = QuickPlayLook(QuickPlayScript());
    else if (practice.active) w.StageNo = practice.stage;
    else w.StageNo = settings.flgDigest == 1 ? Wrap16(settings.DigestStage + 1) : 1;
    StartStage(w.StageNo);
    if (w.GameMode != StageIntro) return;   // the script was missing: back at the title
    w.Shield = practice.active ? practice.shield : 100;
    DrawShieldMeter();
    w.Score = 0;
    AddScore(0, 0);
    w.LoopCount = practice.active ? LoopCountForLap(practice.lap) : 0;
}

int16_t LoopCountForLap(int16_t lap) {
    // The ending counts 1, 2, 3, then 5 for every pass after.
    if (lap <= 1) return 0;
    return lap >= 5 ? 5 : Wrap16(lap - 1);
}

void ResetCommand() {
    World& w = world;
    ResetWorld();
    SetEnabled(Mnu::Hard, true);
    SetEnabled(Mnu::Easy, true);
    SetEnabled(Mnu::Normal, true);
    SetChecked(Mnu::Pause, false);
    SetEnabled(Mnu::Start, true);
    SetEnabled(Mnu::Difficulty, true);
    w.GameMode = Title;
    w.ModeTimer = 0;
    // Back at the title, a practice game is over.
    programState.practice.active = false;
    StopMusic();
}

void GameOver() {
    ResetCommand();
    world.ModeTimer = -300;
    if (Checked(Mnu::Music)) PlayMusic(StageFilePath("gameover.mid"));
}

void RunFrame() {
    if (GameTap* t = Tap(); t && !t->FrameStart()) return;
    Platform& p = Plat();
    World& w = world;
    FrameClock& clock = programState.frameClock;
    if (!clock.FpsStamped()) clock.StampFps(p.Ticks());
    uint32_t start = p.Ticks();
    BitBlt(Ksmap, 0, 0, kFieldW, kFieldH, Ksmap, 0, 0, BLACKNESS);
    if (Checked(Mnu::Fps)) {
        w.FpsFrames += 1;
        uint32_t now = p.Ticks();
        if (clock.FpsSecondGone(now)) {
            p.SetCaption(FillText(Text::FpsCaption, std::to_string(w.FpsFrames)));
            w.FpsFrames = 0;
        }
    }
    switch (w.GameMode) {
    case Title: TitleWork(); break;
    case StageIntro: StageIntroWork(); break;
    case Play: PlayWork(); break;
    case StageResults: StageResultsWork(); break;
    case FinalBlast: FinalBlastWork(); break;
    case Ending: EndingWork(); break;
    default: break;
    }
    PresentAndPause();
    if (p.Quitting()) return;
    // Just over 50 ms a frame (unless practice paces it otherwise); a late
    // frame is not made up.
    if (!Checked(Mnu::Nowait)) p.WaitUntil(start + p.FramePeriod());
}

void RunFrameLoop() {
    world.GameMode = Title;
    programState.frameClock.ForgetFpsStamp();
    while (!Plat().Quitting()) RunFrame();
}

} // namespace kv
