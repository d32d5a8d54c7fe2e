// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shut-down, and the settings line they read and write.
#include "base/arith.h"
#include "base/files.h"
#include "base/game_texts.h"
#include "base/menu.h"
#include "base/program_state.h"
#include "base/rnd.h"
#include "base/seam/platform.h"
#include "base/stage_source.h"
#include "base/world.h"
#include "media/audio/audio.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/game_tap.h"
#include "play/player/input.h"
#include "shell/settings_fields.h"
#include "shell/shell.h"
#include "shell/window_twips.h"

#include <utility>

namespace kv {
namespace {

int ZoomChecked() {
    if (Checked(Mnu::ZoomFit)) return kZoomFit;
    if (Checked(Mnu::Zoom3)) return 3;
    if (Checked(Mnu::Zoom2)) return 2;
    return 1;
}

// A source's high scores as they are to be saved.
HighScoreSet ScoresToSave(StageSource source) {
    HighScoreSet set = HighScoresOf(source);
    if (GameTap* t = Tap()) t->SavingHighScores(source, set);
    return set;
}

} // namespace

void ApplySettings(const SettingsRecord& r) {
    programState.startUp.readLeft = r.Left;
    programState.startUp.readTop = r.Top;
    Plat().MoveWindow(TwipsToPixels({r.Left, r.Top}));
    ForEachPlainSetting(r, settings, [](const auto& from, auto& to) { to = from; });
    SetHighScoresOf(StageSource::Game, {r.HiScoreEasy, r.HiScoreNormal, r.HiScoreHard});
    // Any difficulty other than 1 or 4 leaves the designed NORMAL.
    MenuCommand(r.Difficulty == 1 ? Mnu::Easy : r.Difficulty == 4 ? Mnu::Hard : Mnu::Normal);
    // Any shot mode other than 1, 0 included, is Manual.
    MenuCommand(r.ShotMode == 1 ? Mnu::Auto : Mnu::Manual);
    SetChecked(Mnu::Music, (r.Audio & 1) != 0);
    SetChecked(Mnu::Sound, (r.Audio & 2) != 0);
}

void ChooseDigestStageForRun(int stage) {
    programState.startUp.digestForRun = {true, settings.flgDigest, settings.DigestStage, Wrap16(stage - 1)};
    settings.flgDigest = 1;
    settings.DigestStage = Wrap16(stage - 1);
}

SettingsRecord CurrentSettings() {
    SettingsRecord r;
    r.Left = programState.startUp.readLeft;
    r.Top = programState.startUp.readTop;
    if (std::optional<ScreenPoint> now = Plat().WindowPosition()) {
        const TwipsPoint back = PlaceInTwips(*now, {programState.startUp.readLeft, programState.startUp.readTop});
        r.Left = back.left;
        r.Top = back.top;
    }
    ForEachPlainSetting(r, std::as_const(settings), [](auto& to, const auto& from) { to = from; });
    const auto& run = programState.startUp.digestForRun;
    if (run.active && settings.flgDigest == 1 && settings.DigestStage == run.runStage) {
        r.flgDigest = run.flgDigest;
        r.DigestStage = run.DigestStage;
    }
    // Only the game's own stages raise kavrin.ini's high scores.
    // departs: user-stage-scores-apart
    HighScoreSet game = ScoresToSave(StageSource::Game);
    r.HiScoreEasy = game.Easy;
    r.HiScoreNormal = game.Normal;
    r.HiScoreHard = game.Hard;
    // Built from the checks as flags (-1 or 0).
    r.Audio = Wrap16(-CheckFlag(Mnu::Music) - 2 * CheckFlag(Mnu::Sound));
    r.Difficulty = Wrap16(-CheckFlag(Mnu::Easy) - 2 * CheckFlag(Mnu::Normal) - 4 * CheckFlag(Mnu::Hard));
    r.ShotMode = Wrap16(-CheckFlag(Mnu::Auto) - 2 * CheckFlag(Mnu::Manual));
    if (GameTap* t = Tap()) t->SavingSettings(r);
    return r;
}

bool SaveSettings() {
    Platform& p = Plat();
    if (!p.KeepsSettingsFile()) return false;
    // A failure is said by the writes themselves, once a run.
    bool ok = WriteSettingsFile(p.AppPath(), CurrentSettings());
    WriteViewZoom(p.AppPath(), ZoomChecked());
    if (UserStageScoresUsed()) WriteUserStageScores(p.AppPath(), ScoresToSave(StageSource::UserStages));
    WriteViewValue(p.AppPath(), "fullscreen", Checked(Mnu::FullScreen) ? "1" : "0");
    return ok;
}

void StartUp(unsigned long long seed) {
    Platform& p = Plat();
    programState.startUp = {};
    SetJoystickThresholds();
    if (p.KeepsSettingsFile()) RemoveStaleTemporaries(p.AppPath());
    SettingsRecord r = p.KeepsSettingsFile() ? ReadSettingsFile(p.AppPath()) : SettingsRecord{};
    ResetHighScoreSets();
    ApplySettings(r);
    if (p.KeepsSettingsFile()) SetHighScoresOf(StageSource::UserStages, ReadUserStageScores(p.AppPath()));
    UseHighScoresOf(CurrentStageSource());
    if (p.KeepsSettingsFile()) {
        Mnu zoom = Mnu::Zoom1;
        switch (ReadViewZoom(p.AppPath())) {
        case kZoomFit: zoom = Mnu::ZoomFit; break;
        case 2: zoom = Mnu::Zoom2; break;
        case 3: zoom = Mnu::Zoom3; break;
        default: break;
        }
        MenuCommand(zoom);
        SetChecked(Mnu::FullScreen, ReadViewValue(p.AppPath(), "fullscreen") == "1");
    }
    int bits = p.ColorDepth();
    if (bits != 8) p.Ask(BoxKind::Warning, FillText(Text::ColorDepth, std::to_string(bits)), TextOf(Text::Title));
    SeedRnd(seed);
    InitSurfaces();
    LoadPictures();
    LoadEffects();
    world.SoundOn = CheckFlag(Mnu::Sound);
    p.OpenSequencer();
    // The help file is the program folder's kavrin.html, found by the platform when asked.
    ResetWorld();
}

bool ShuttingDown() { return programState.startUp.shuttingDown; }

void ShutDown() {
    // Runs once: the close box arriving after the Exit item (or a signal
    // during either) finds it done.
    if (programState.startUp.shuttingDown) return;
    programState.startUp.shuttingDown = true;
    Platform& p = Plat();
    // A game being recorded gets its footer; a replay being played gives the
    // player's own settings back before they are written.
    if (GameTap* t = Tap()) t->Closing();
    SaveSettings();
    CloseAllFiles();
    StopMusic();
    p.CloseSequencer();
    p.HelpClose();
    p.Quit();
}

} // namespace kv
