// SPDX-License-Identifier: GPL-3.0-or-later
// The detailed-settings dialog Form3 as a model: the values and enabled
// states of its controls, its load, enabling, change, OK and Cancel rules.
// The desktop dialog shows this model and forwards every click to it.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

struct SettingsDialog {
    // Check boxes hold 1 or 0.
    int16_t flgDigest = 0, dsflgDots = 0, dsflgStar = 0;
    int16_t spflgEt = 0, spflgMt = 0, spflgBm = 0, spflgEn = 0, flgJoystick = 0;
    int16_t scrStars = 19;       // the scroll bar, 0..19
    int16_t option = -1;         // the selected Option1 button, -1 for none
    std::string lblStarNum;      // " 20" at 19, " 1" at 0

    bool optionsEnabled = false;   // the six Option1 buttons
    bool digestEnabled = false;    // the flgDigest check box
    bool starsEnabled = false;     // lblStars, lblStarNum and scrStars
    bool command3Enabled = true;   // "ハイスコア初期化"

    // Opening the dialog: controls from the settings, then the enabling rules.
    void Load();
    // Events of the controls.
    void ClickDigest(int16_t value);
    void ClickStar(int16_t value);
    // "ジョイスティックを使う": checked with no joystick answering, a box says
    // that the keyboard steers until one is plugged in.
    void ClickJoystick(int16_t value);
    void ChangeStars(int16_t value);
    void SelectStage(int16_t index);
    void ResetHighScores();    // Command3: the zeros stay even after Cancel
    void Calibrate();          // Command4
    void Ok();                 // Command1: the control values into the settings
    // Command2 and the close box copy nothing.
};

} // namespace kv
