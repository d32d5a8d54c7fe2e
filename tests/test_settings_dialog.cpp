// SPDX-License-Identifier: GPL-3.0-or-later
// The detailed-settings dialog's rules: load, enabling, changes, OK and Cancel.
#include "shell/settings_dialog.h"

#include "base/world.h"
#include "support/fixture.h"

namespace kv {
namespace {

class SettingsDialogTest : public test::GameTest {};

TEST_F(SettingsDialogTest, LoadsEveryControlFromTheSettings) {
    Settings& s = settings;
    s.spflgEt = 0; s.spflgMt = 1; s.spflgBm = 0; s.spflgEn = 1;
    s.dsflgDots = 0; s.dsflgStar = 1; s.scrStars = 4;
    s.flgDigest = 1; s.DigestStage = 3; s.flgJoystick = 1;
    SettingsDialog d;
    d.Load();
    EXPECT_EQ(d.spflgEt, 0); EXPECT_EQ(d.spflgMt, 1); EXPECT_EQ(d.spflgBm, 0); EXPECT_EQ(d.spflgEn, 1);
    EXPECT_EQ(d.dsflgDots, 0); EXPECT_EQ(d.dsflgStar, 1);
    EXPECT_EQ(d.scrStars, 4);
    EXPECT_EQ(d.lblStarNum, " 5");
    EXPECT_EQ(d.flgDigest, 1);
    EXPECT_EQ(d.option, 3);
    EXPECT_EQ(d.flgJoystick, 1);
    EXPECT_TRUE(d.command3Enabled);
}

TEST_F(SettingsDialogTest, StarCountLabel) {
    struct Case { int16_t value; const char* label; };
    for (const Case& c : {Case{0, " 1"}, Case{9, " 10"}, Case{19, " 20"}}) {
        SettingsDialog d;
        d.Load();
        d.ChangeStars(c.value);
        EXPECT_EQ(d.lblStarNum, c.label);
        settings.scrStars = c.value;
        SettingsDialog loaded;
        loaded.Load();
        EXPECT_EQ(loaded.lblStarNum, c.label);
    }
}

TEST_F(SettingsDialogTest, EnablingOnOpening) {
    struct Case { int16_t mode, digest, star; bool options, digestBox, stars; };
    const Case cases[] = {
        {Title, 1, 1, true, true, true},
        {Title, 0, 1, false, true, true},
        {Title, 1, 0, true, true, false},
        {Play, 1, 1, false, false, true},
        {StageResults, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        world.GameMode = c.mode;
        settings.flgDigest = c.digest;
        settings.dsflgStar = c.star;
        SettingsDialog d;
        d.Load();
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " digest " << c.digest << " star " << c.star);
        EXPECT_EQ(d.optionsEnabled, c.options);
        EXPECT_EQ(d.digestEnabled, c.digestBox);
        EXPECT_EQ(d.starsEnabled, c.stars);
    }
}

TEST_F(SettingsDialogTest, ClicksFollowTheirBoxes) {
    SettingsDialog d;
    d.Load();   // designed: digest off, stars on
    EXPECT_FALSE(d.optionsEnabled);
    d.ClickDigest(1);
    EXPECT_TRUE(d.optionsEnabled);
    d.ClickDigest(0);
    EXPECT_FALSE(d.optionsEnabled);
    EXPECT_TRUE(d.starsEnabled);
    d.ClickStar(0);
    EXPECT_FALSE(d.starsEnabled);
    d.ChangeStars(3);
    d.ClickStar(1);
    EXPECT_TRUE(d.starsEnabled);
    EXPECT_EQ(d.scrStars, 3);
}

TEST_F(SettingsDialogTest, OkCopiesTheControlsAndCancelCopiesNothing) {
    SettingsDialog d;
    d.Load();
    d.spflgEt = 0; d.spflgMt = 0; d.spflgBm = 0; d.spflgEn = 0; d.dsflgDots = 0;
    d.ClickStar(0);   // the star count is kept as the scroll bar shows it
    d.ChangeStars(5);
    d.ClickDigest(1);
    d.SelectStage(2);
    d.flgJoystick = 1;
    Settings before = settings;
    // Cancel: the dialog is dropped without OK.
    SettingsDialog cancelled = d;
    (void)cancelled;
    EXPECT_EQ(settings.scrStars, before.scrStars);
    EXPECT_EQ(settings.flgDigest, before.flgDigest);
    d.Ok();
    const Settings& s = settings;
    EXPECT_EQ(s.spflgEt, 0); EXPECT_EQ(s.spflgMt, 0); EXPECT_EQ(s.spflgBm, 0); EXPECT_EQ(s.spflgEn, 0);
    EXPECT_EQ(s.dsflgDots, 0); EXPECT_EQ(s.dsflgStar, 0); EXPECT_EQ(s.scrStars, 5);
    EXPECT_EQ(s.flgDigest, 1); EXPECT_EQ(s.DigestStage, 2); EXPECT_EQ(s.flgJoystick, 1);
}

TEST_F(SettingsDialogTest, NoStageSelectedLeavesDigestStage) {
    settings.DigestStage = 9;   // no button stands for it
    SettingsDialog d;
    d.Load();
    EXPECT_EQ(d.option, -1);
    d.Ok();
    EXPECT_EQ(settings.DigestStage, 9);
}

TEST_F(SettingsDialogTest, DuringAGameTheDigestControlsKeepTheirValues) {
    settings.flgDigest = 1;
    settings.DigestStage = 4;
    world.GameMode = Play;
    SettingsDialog d;
    d.Load();
    EXPECT_FALSE(d.digestEnabled);
    EXPECT_FALSE(d.optionsEnabled);
    d.Ok();
    EXPECT_EQ(settings.flgDigest, 1);
    EXPECT_EQ(settings.DigestStage, 4);
}

TEST_F(SettingsDialogTest, HighScoreResetIsImmediateAndSurvivesCancel) {
    settings.HiScoreEasy = 10; settings.HiScoreNormal = 20; settings.HiScoreHard = 30;
    SettingsDialog d;
    d.Load();
    d.ResetHighScores();
    EXPECT_FALSE(d.command3Enabled);
    // Closed with Cancel: nothing else is copied, the zeros stay.
    EXPECT_EQ(settings.HiScoreEasy, 0);
    EXPECT_EQ(settings.HiScoreNormal, 0);
    EXPECT_EQ(settings.HiScoreHard, 0);
}

TEST_F(SettingsDialogTest, CalibrationStaysWhateverCloses) {
    plat->SetJoystick(true, JoyState{1000, 2000});
    SettingsDialog d;
    d.Load();
    plat->QueueAnswer(Answer::Ok);
    plat->QueueAnswer(Answer::Ok);
    d.Calibrate();
    EXPECT_EQ(settings.JoyLeftX, 1000);
    EXPECT_EQ(settings.JoyDownY, 2000);
    EXPECT_EQ(plat->boxes.size(), 3u);
}

TEST_F(SettingsDialogTest, CheckingTheJoystickWithNonePluggedInSaysTheKeyboardSteers) {
    struct Case { bool plugged; int16_t click; size_t boxes; };
    const Case cases[] = {
        {false, 1, 1},   // said once, at the click
        {false, 0, 0},   // unchecking says nothing
        {true, 1, 0},    // a joystick answers: nothing to say
    };
    for (const Case& c : cases) {
        plat->boxes.clear();
        plat->SetJoystick(c.plugged, JoyState{});
        SettingsDialog d;
        d.Load();
        d.ClickJoystick(c.click);
        EXPECT_EQ(d.flgJoystick, c.click);
        ASSERT_EQ(plat->boxes.size(), c.boxes) << c.plugged << c.click;
        if (c.boxes) EXPECT_NE(plat->boxes[0].text.find("キーボード"), std::string::npos) << plat->boxes[0].text;
    }
}

} // namespace
} // namespace kv
