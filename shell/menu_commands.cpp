// SPDX-License-Identifier: GPL-3.0-or-later
// What each menu item does when chosen (between two frames).
#include "base/game_texts.h"
#include "base/seam/platform.h"
#include "base/world.h"
#include "game/frame_loop.h"
#include "game/score.h"
#include "media/audio/audio.h"
#include "play/game_tap.h"
#include "shell/shell.h"

namespace kv {

void ChooseDifficulty(Mnu chosen) {
    SetChecked(Mnu::Easy, chosen == Mnu::Easy);
    SetChecked(Mnu::Normal, chosen == Mnu::Normal);
    SetChecked(Mnu::Hard, chosen == Mnu::Hard);
    scoreLine.lblLevel = chosen == Mnu::Easy ? "E" : chosen == Mnu::Hard ? "H" : "N";
}

void ChooseShotMode(bool automatic) {
    SetChecked(Mnu::Auto, automatic);
    SetChecked(Mnu::Manual, !automatic);
    scoreLine.lblShotmode = automatic ? "A" : "M";
}

namespace {
void Toggle(Mnu m) { SetChecked(m, !Checked(m)); }
} // namespace

void MenuCommand(Mnu m) {
    if (!Enabled(m)) return;
    if (GameTap* t = Tap(); t && !t->Command(m)) return;
    switch (m) {
    case Mnu::Start: StartCommand(); break;
    case Mnu::Pause: Toggle(m); break;
    case Mnu::Break: ResetCommand(); break;
    case Mnu::End: ShutDown(); break;
    case Mnu::Music:
        Toggle(m);
        if (!Checked(m)) StopMusic();
        break;
    case Mnu::Sound:
        Toggle(m);
        world.SoundOn = CheckFlag(m);
        break;
    case Mnu::Easy: case Mnu::Normal: case Mnu::Hard: ChooseDifficulty(m); break;
    case Mnu::Auto: ChooseShotMode(true); break;
    case Mnu::Manual: ChooseShotMode(false); break;
    case Mnu::Program: Plat().ShowSettingsDialog(); break;
    case Mnu::Fps:
        Toggle(m);
        if (!Checked(m)) Plat().SetCaption(TextOf(Text::Title));
        break;
    case Mnu::Nowait: Toggle(m); break;
    case Mnu::Context: Plat().HelpOpen(); break;
    case Mnu::Version:
        // The version box sounds its crackle even with the effects switched off.
        // kept: version-sound
        PlayEffect(Sfx::HitCrackle);
        Plat().ShowVersionDialog();
        break;
    case Mnu::Zoom1: case Mnu::Zoom2: case Mnu::Zoom3: case Mnu::ZoomFit:
        // A zoom the screen cannot hold is greyed out by the window, and so
        // never reaches here.
        for (Mnu z : {Mnu::Zoom1, Mnu::Zoom2, Mnu::Zoom3, Mnu::ZoomFit}) SetChecked(z, m == z);
        break;
    case Mnu::FullScreen: Toggle(m); break;
    default: break;
    }
}

} // namespace kv
