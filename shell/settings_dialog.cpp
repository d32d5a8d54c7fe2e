// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's rules, kept free of any window toolkit.
#include "shell/settings_dialog.h"

#include "base/game_texts.h"
#include "base/seam/platform.h"
#include "base/world.h"
#include "play/player/input.h"

namespace kv {
namespace {
int16_t Box(int16_t v) { return v != 0 ? 1 : 0; }
} // namespace

void SettingsDialog::Load() {
    const Settings& s = settings;
    // Each value set raises its control's event, as the window toolkit does.
    spflgEt = Box(s.spflgEt);
    spflgMt = Box(s.spflgMt);
    spflgBm = Box(s.spflgBm);
    spflgEn = Box(s.spflgEn);
    dsflgDots = Box(s.dsflgDots);
    ClickStar(Box(s.dsflgStar));
    // A scroll bar cannot hold a value outside its range.
    ChangeStars(s.scrStars < 0 ? 0 : s.scrStars > 19 ? 19 : s.scrStars);
    ClickDigest(Box(s.flgDigest));
    flgJoystick = Box(s.flgJoystick);
    option = -1;
    if (s.DigestStage >= 0 && s.DigestStage <= 5) option = s.DigestStage;
    bool title = world.GameMode == Title;
    optionsEnabled = title && flgDigest != 0;
    digestEnabled = title;
    starsEnabled = dsflgStar != 0;
    command3Enabled = true;
}

void SettingsDialog::ClickDigest(int16_t value) {
    flgDigest = Box(value);
    optionsEnabled = flgDigest != 0;
}

void SettingsDialog::ClickStar(int16_t value) {
    dsflgStar = Box(value);
    starsEnabled = dsflgStar != 0;
}

void SettingsDialog::ClickJoystick(int16_t value) {
    flgJoystick = Box(value);
    if (flgJoystick != 0 && !Plat().ReadJoystick().connected)
        Plat().Ask(BoxKind::Warning, TextOf(Text::NoJoystickKeys), TextOf(Text::Title));
}

void SettingsDialog::ChangeStars(int16_t value) {
    scrStars = value;
    lblStarNum = " " + std::to_string(value + 1);
}

void SettingsDialog::SelectStage(int16_t index) {
    if (index >= 0 && index <= 5) option = index;
}

void SettingsDialog::ResetHighScores() {
    settings.HiScoreEasy = 0;
    settings.HiScoreNormal = 0;
    settings.HiScoreHard = 0;
    command3Enabled = false;
}

void SettingsDialog::Calibrate() { CalibrateJoystick(); }

void SettingsDialog::Ok() {
    Settings& s = settings;
    s.spflgEt = spflgEt;
    s.spflgMt = spflgMt;
    s.spflgBm = spflgBm;
    s.spflgEn = spflgEn;
    s.dsflgDots = dsflgDots;
    s.dsflgStar = dsflgStar;
    s.scrStars = scrStars;
    s.flgDigest = flgDigest;
    s.flgJoystick = flgJoystick;
    // Left unchanged when no stage button is selected.
    if (option >= 0 && option <= 5) s.DigestStage = option;
}

} // namespace kv
