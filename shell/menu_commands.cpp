// What each menu item does when chosen (between two frames).
#include "audio/audio.h"
#include "core/frame_loop.h"
#include "core/game_texts.h"
#include "core/score.h"
#include "core/world.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace kv {
namespace {
void Difficulty(Mnu chosen, const char* letter) {
    SetChecked(Mnu::Easy, chosen == Mnu::Easy);
    SetChecked(Mnu::Normal, chosen == Mnu::Normal);
    SetChecked(Mnu::Hard, chosen == Mnu::Hard);
    scoreLine.lblLevel = letter;
}
void ShotMode(bool automatic) {
    SetChecked(Mnu::Auto, automatic);
    SetChecked(Mnu::Manual, !automatic);
    scoreLine.lblShotmode = automatic ? "A" : "M";
}
void Toggle(Mnu m) { SetChecked(m, !Checked(m)); }
} // namespace

void MenuCommand(Mnu m) {
    if (!Enabled(m)) return;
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
    case Mnu::Easy: Difficulty(m, "E"); break;
    case Mnu::Normal: Difficulty(m, "N"); break;
    case Mnu::Hard: Difficulty(m, "H"); break;
    case Mnu::Auto: ShotMode(true); break;
    case Mnu::Manual: ShotMode(false); break;
    case Mnu::Program: Plat().ShowSettingsDialog(); break;
    case Mnu::Fps:
        Toggle(m);
        if (!Checked(m)) Plat().SetCaption(TextOf(Text::Title));
        break;
    case Mnu::Nowait: Toggle(m); break;
    case Mnu::Context: Plat().HelpOpen(); break;
    case Mnu::Version:
        // The version box sounds its crackle even with the effects switched off.
        PlayEffect(Sfx::HitCrackle);
        Plat().ShowVersionDialog();
        break;
    case Mnu::Zoom1: case Mnu::Zoom2: case Mnu::Zoom3: case Mnu::ZoomFit:
        // A zoom the screen cannot hold is greyed out by the window.
        if (!Enabled(m)) break;
        for (Mnu z : {Mnu::Zoom1, Mnu::Zoom2, Mnu::Zoom3, Mnu::ZoomFit}) SetChecked(z, m == z);
        break;
    case Mnu::FullScreen: Toggle(m); break;
    default: break;
    }
}

} // namespace kv
