// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard pairs, joystick thresholds and the calibration dialogue.
#include <string>
#include <vector>

#include "base/world.h"
#include "play/player/input.h"
#include "support/fixture.h"

namespace kv {
namespace {

// Checks how held keys, a joystick and a game pad become one direction and two buttons, and how
// the joystick's thresholds are set. The tests put device state into the headless platform and
// options into the global settings, then call ReadDirection and ReadButtons. A stick's position is
// compared with four thresholds, which come either from SetJoystickThresholds, worked out from the
// device's range, or from CalibrateJoystick, taken from two corners the player holds. The
// calibration tests queue the answers to that dialogue beforehand and move the stick as its boxes
// appear.
class InputTest : public test::GameTest {
protected:
    void Hold(const std::vector<Key>& keys) {
        // All keys are released first, so exactly the listed ones are down and nothing carries
        // over from the case before.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) plat->PressKey(static_cast<Key>(k), false);
        for (Key k : keys) plat->PressKey(k, true);
    }
    // The order is left, up, right, down: both low thresholds, then both high ones, each time X
    // before Y. ExpectThresholds takes the same order.
    void SetThresholds(int32_t l, int32_t u, int32_t r, int32_t d) {
        settings.JoyLeftX = l;
        settings.JoyUpY = u;
        settings.JoyRightX = r;
        settings.JoyDownY = d;
    }
};

TEST_F(InputTest, KeyboardDirectionPairsCountOnceAndOppositesCancel) {
    struct Case { std::vector<Key> keys; int dx, dy; };
    // An arrow and its number-pad twin count as one key, and the opposite sides are then
    // subtracted: Left with Pad4 gives -1 and not -2, Pad4 with Right gives 1 - 1 = 0. Down and
    // right are positive.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Left}, -1, 0},
        {{Key::Pad4}, -1, 0},
        {{Key::Left, Key::Pad4}, -1, 0},
        {{Key::Right, Key::Pad6}, 1, 0},
        {{Key::Left, Key::Right}, 0, 0},
        {{Key::Pad4, Key::Right}, 0, 0},
        {{Key::Up, Key::Pad8}, 0, -1},
        {{Key::Down}, 0, 1},
        {{Key::Up, Key::Pad2}, 0, 0},
        {{Key::Up, Key::Right}, 1, -1},
        {{Key::Pad2, Key::Pad4}, -1, 1},
        {{Key::Left, Key::Right, Key::Up, Key::Down, Key::Pad4, Key::Pad6, Key::Pad8, Key::Pad2}, 0, 0},
        {{Key::Ctrl, Key::Shift, Key::Z, Key::X}, 0, 0},
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        Direction d = ReadDirection();
        EXPECT_EQ(d.dx, c.dx) << "case with " << c.keys.size() << " keys";
        EXPECT_EQ(d.dy, c.dy) << "case with " << c.keys.size() << " keys";
    }
}

TEST_F(InputTest, KeyboardButtons) {
    struct Case { std::vector<Key> keys; int b1, b2; };
    // Ctrl or Z gives the first button, Shift or X the second. Two keys for the same button still
    // give 1, so the value is a flag and not a count.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Ctrl}, 1, 0},
        {{Key::Z}, 1, 0},
        {{Key::Ctrl, Key::Z}, 1, 0},
        {{Key::Shift}, 0, 1},
        {{Key::X, Key::Shift}, 0, 1},
        {{Key::Z, Key::X}, 1, 1},
        {{Key::Left, Key::Up}, 0, 0},
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        Buttons b = ReadButtons();
        EXPECT_EQ(b.Button1, c.b1);
        EXPECT_EQ(b.Button2, c.b2);
    }
}

TEST_F(InputTest, JoystickSelectedIgnoresKeyboardUnlessNoneAnswers) {
    settings.flgJoystick = 1;
    // None plugged in: the keyboard steers and fires all the same.
    plat->SetJoystick(false);
    Hold({Key::Left, Key::Up, Key::Ctrl, Key::Shift});
    Direction d = ReadDirection();
    Buttons b = ReadButtons();
    EXPECT_EQ(d.dx, -1);
    EXPECT_EQ(d.dy, -1);
    EXPECT_EQ(b.Button1, 1);
    EXPECT_EQ(b.Button2, 1);

    // A centred stick with no buttons: nothing from the held keys.
    Hold({Key::Left, Key::Up, Key::Ctrl, Key::Shift, Key::Z, Key::X});
    // The thresholds have to lie on either side of 32768 before the stick is read, or the centred
    // position could count as a direction.
    SetJoystickThresholds();
    plat->SetJoystick(true, {32768, 32768, 0, 0});
    d = ReadDirection();
    b = ReadButtons();
    EXPECT_EQ(d.dx, 0);
    EXPECT_EQ(d.dy, 0);
    EXPECT_EQ(b.Button1, 0);
    EXPECT_EQ(b.Button2, 0);
}

// The pad is added to whatever the keyboard or joystick gives, and the sum stays within -1 to 1:
// pad left with the Left key is -1, pad left with the Right key is 0. A button is down if either
// source holds it.
TEST_F(InputTest, TheGamePadCountsBesideTheKeyboardAndTheJoystick) {
    // Whatever the joystick setting, with the keyboard or a joystick read.
    struct Case {
        const char* what;
        int16_t flgJoystick;
        bool joystick;            // one plugged in, at the joystick position below
        JoyState stick;
        std::vector<Key> keys;
        PadState pad;
        int dx, dy, b1, b2;
    };
    const JoyState centred{32768, 32768, false, false, true};
    // The last field of a PadState tells whether the pad is there; with it false, a full
    // deflection and both buttons give nothing. In the case with an answering joystick the held
    // Left key is ignored while the pad still counts. In the last case the stick's -1 meets the
    // pad's 1, but the stick's button remains.
    const Case cases[] = {
        {"pad alone, keyboard chosen", 0, false, {}, {}, {-1, 1, true, false, true}, -1, 1, 1, 0},
        {"pad and a key the same way", 0, false, {}, {Key::Left, Key::Shift}, {-1, 0, false, true, true}, -1, 0, 0, 1},
        {"pad and a key the other way cancel", 0, false, {}, {Key::Right}, {-1, 0, false, false, true}, 0, 0, 0, 0},
        {"pad on one axis, keys on the other", 0, false, {}, {Key::Up, Key::Ctrl}, {1, 0, false, true, true}, 1, -1, 1, 1},
        {"a pad pulled out gives nothing", 0, false, {}, {}, {-1, -1, true, true, false}, 0, 0, 0, 0},
        {"joystick chosen, none plugged in: keys and pad", 1, false, {}, {Key::Down}, {1, 0, true, false, true}, 1, 1, 1, 0},
        {"joystick chosen and answering: pad beside it", 1, true, centred, {Key::Left}, {0, -1, false, true, true}, 0, -1, 0, 1},
        {"joystick and pad the other way cancel", 1, true, {0, 32768, true, false, true}, {}, {1, 0, false, false, true}, 0, 0, 1, 0},
    };
    SetJoystickThresholds();
    for (const Case& c : cases) {
        settings.flgJoystick = c.flgJoystick;
        plat->SetJoystick(c.joystick, c.stick);
        Hold(c.keys);
        plat->SetPad(c.pad);
        Direction d = ReadDirection();
        Buttons b = ReadButtons();
        EXPECT_EQ(d.dx, c.dx) << c.what;
        EXPECT_EQ(d.dy, c.dy) << c.what;
        EXPECT_EQ(b.Button1, c.b1) << c.what;
        EXPECT_EQ(b.Button2, c.b2) << c.what;
    }
}

TEST_F(InputTest, ThresholdsAtQuartersRoundHalvesToEven) {
    // Low is min plus a quarter of the range and high is min plus three quarters, with halves
    // going to the even neighbour. For 100 to 102 these are 100.5 and 101.5, which become 100 and
    // 102; rounding halves up would give 101 for the low one.
    struct Case { uint32_t min, max; int32_t low, high; };
    const Case cases[] = {
        {0, 65535, 16384, 49151},   // 16383.75 and 49151.25
        {0, 65533, 16383, 49150},   // 16383.25 and 49149.75
        {0, 2, 0, 2},               // 0.5 and 1.5: both to the even neighbour
        {0, 6, 2, 4},               // 1.5 and 4.5
        {100, 102, 100, 102},       // 100.5 and 101.5
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The range is given as min X, max X, min Y, max Y. With the same range on both axes, one
        // low and one high value serve for all four thresholds.
        plat->SetJoystick(true, {}, {c.min, c.max, c.min, c.max});
        SetJoystickThresholds();
        EXPECT_EQ(settings.JoyLeftX, c.low) << c.min << ".." << c.max;
        EXPECT_EQ(settings.JoyUpY, c.low) << c.min << ".." << c.max;
        EXPECT_EQ(settings.JoyRightX, c.high) << c.min << ".." << c.max;
        EXPECT_EQ(settings.JoyDownY, c.high) << c.min << ".." << c.max;
    }
    // X and Y ranges are independent.
    plat->SetJoystick(true, {}, {0, 400, 1000, 1800});
    // X spans 400, which gives 0 + 100 and 0 + 300. Y spans 800 from 1000, which gives 1000 + 200
    // and 1000 + 600.
    SetJoystickThresholds();
    EXPECT_EQ(settings.JoyLeftX, 100);
    EXPECT_EQ(settings.JoyRightX, 300);
    EXPECT_EQ(settings.JoyUpY, 1200);
    EXPECT_EQ(settings.JoyDownY, 1600);
}

TEST_F(InputTest, JoystickDirectionAtAndAroundTheThresholds) {
    settings.flgJoystick = 1;
    // X and Y get different thresholds, so a reading compared with the wrong axis would show.
    SetThresholds(100, 1000, 300, 3000);
    struct Case { uint32_t x, y; int dx, dy; };
    // Both thresholds belong to the direction: an X of 100 or less is left, 300 or more is right,
    // and 101 to 299 is neither.
    const Case cases[] = {
        {100, 1000, -1, -1},   // exactly on the low thresholds
        {101, 1001, 0, 0},
        {299, 2999, 0, 0},
        {300, 3000, 1, 1},     // exactly on the high thresholds
        {0, 65535, -1, 1},
        {65535, 0, 1, -1},
    };
    for (const Case& c : cases) {
        plat->SetJoystick(true, {c.x, c.y, 0, 0});
        Direction d = ReadDirection();
        EXPECT_EQ(d.dx, c.dx) << c.x;
        EXPECT_EQ(d.dy, c.dy) << c.y;
    }
}

TEST_F(InputTest, JoystickButtons) {
    settings.flgJoystick = 1;
    // The two low bits of w stand for the two buttons, so the loop covers every combination; w = 2
    // holds the second button alone.
    for (int w = 0; w < 4; ++w) {
        plat->SetJoystick(true, {32768, 32768, (w & 1) != 0, (w & 2) != 0});
        Buttons b = ReadButtons();
        EXPECT_EQ(b.Button1, (w & 1) ? 1 : 0) << w;
        EXPECT_EQ(b.Button2, (w & 2) ? 1 : 0) << w;
    }
}

// Calibration: the stick is put in a new place as each box is shown.
class CalibrationTest : public InputTest {
protected:
    struct Reading { bool present; uint32_t x, y; };
    // readings[i] is the stick while box i is open (read right after it closes).
    void Calibrate(std::vector<Reading> readings, std::vector<Answer> answers) {
        // The whole dialogue runs inside one call, so its answers have to be queued before it
        // starts.
        for (Answer a : answers) plat->QueueAnswer(a);
        auto apply = [this, readings]() {
            // The box is already in the list when its event arrives, so the last index is that of
            // the open box: 0 for the upper left, 1 for the lower right. The closing box has index
            // 2 and no reading, so it leaves the stick where it was.
            size_t i = plat->boxes.size() - 1;
            if (i < readings.size()) plat->SetJoystick(readings[i].present, {readings[i].x, readings[i].y, 0, 0});
        };
        plat->onEvent = [apply](const std::string& ev) {
            if (ev.find("\"box\"") != std::string::npos) apply();
        };
        // A stick is plugged in when calibration starts.
        plat->SetJoystick(true, {32768, 32768, 0, 0});
        CalibrateJoystick();
        plat->onEvent = nullptr;
    }
    void ExpectThresholds(int32_t l, int32_t u, int32_t r, int32_t d) {
        EXPECT_EQ(settings.JoyLeftX, l);
        EXPECT_EQ(settings.JoyUpY, u);
        EXPECT_EQ(settings.JoyRightX, r);
        EXPECT_EQ(settings.JoyDownY, d);
    }
};

// The title is in half-width katakana while the texts of the boxes use full-width ones, so the two
// spellings of the same word are not interchangeable.
const char* const kTitle = "ｼﾞｮｲｽﾃｨｯｸ の ｶﾘﾌﾞﾚｰｼｮﾝ";

TEST_F(CalibrationTest, TwoCornersBecomeTheThresholdsWithTheExactTexts) {
    // Values that no reading below produces, so thresholds left unchanged would be noticed.
    SetThresholds(1, 2, 3, 4);
    Calibrate({{true, 5000, 6000}, {true, 60000, 59000}}, {Answer::Ok, Answer::Ok});
    ExpectThresholds(5000, 6000, 60000, 59000);
    ASSERT_EQ(plat->boxes.size(), 3u);
    EXPECT_EQ(plat->boxes[0].text,
              "ジョイスティックの感度調整を行います。\rスティックを 左上 に入れたまま [OK]ボタンを\r押してください。");
    EXPECT_EQ(plat->boxes[1].text,
              "ジョイスティックの感度調整を行います。\rスティックを 右下 に入れたまま [OK]ボタンを\r押してください。");
    EXPECT_EQ(plat->boxes[2].text, "調整が終了しました。");
    EXPECT_EQ(plat->boxes[0].kind, BoxKind::OkCancel);
    EXPECT_EQ(plat->boxes[1].kind, BoxKind::OkCancel);
    EXPECT_EQ(plat->boxes[2].kind, BoxKind::Note);
    for (const auto& b : plat->boxes) EXPECT_EQ(b.title, kTitle);
}

TEST_F(CalibrationTest, ReversedCornersGiveReversedThresholdsThatTheFormulaStillReads) {
    // A stick held "upper left" at high readings and "lower right" at low ones.
    Calibrate({{true, 60000, 60000}, {true, 5000, 5000}}, {Answer::Ok, Answer::Ok});
    ExpectThresholds(60000, 60000, 5000, 5000);
    settings.flgJoystick = 1;
    struct Case { uint32_t v; int d; };
    // With low at 60000 and high at 5000 both comparisons can hold at once, and the result is (v
    // >= high) minus (v <= low). 30000 gives 1 - 1 = 0, 65000 gives 1 - 0 = 1 and 2000 gives 0 - 1
    // = -1. Code that returned on the first match would report a direction for the middle.
    const Case cases[] = {{65000, 1}, {60000, 0}, {30000, 0}, {5000, 0}, {2000, -1}};
    for (const Case& c : cases) {
        plat->SetJoystick(true, {c.v, c.v, 0, 0});
        Direction d = ReadDirection();
        EXPECT_EQ(d.dx, c.d) << c.v;
        EXPECT_EQ(d.dy, c.d) << c.v;
    }
}

// The first corner is held back until the second has been read. Storing it at once would leave two
// new thresholds beside two old ones when the second box is cancelled.
TEST_F(CalibrationTest, CancelInEitherBoxChangesNothingAndShowsNoClosingBox) {
    struct Case { std::vector<Answer> answers; size_t boxes; };
    const Case cases[] = {{{Answer::Cancel}, 1}, {{Answer::Ok, Answer::Cancel}, 2}};
    for (const Case& c : cases) {
        // Calibrate picks its reading by the number of boxes shown so far, so those of the case
        // before have to go or no reading would be applied.
        plat->boxes.clear();
        SetThresholds(1, 2, 3, 4);
        Calibrate({{true, 5000, 6000}, {true, 60000, 59000}}, c.answers);
        ExpectThresholds(1, 2, 3, 4);
        EXPECT_EQ(plat->boxes.size(), c.boxes);
    }
}

// A stick that stops answering during the dialogue brings no warning: three boxes appear either
// way. In the second part the good first reading of 5000, 6000 is dropped too, because the four
// thresholds are stored together.
TEST_F(CalibrationTest, FailedReadings) {
    // A failed first reading records the upper left as (0, 0).
    SetThresholds(1, 2, 3, 4);
    Calibrate({{false, 5000, 6000}, {true, 60000, 59000}}, {Answer::Ok, Answer::Ok});
    ExpectThresholds(0, 0, 60000, 59000);
    EXPECT_EQ(plat->boxes.size(), 3u);

    // A failed second reading keeps the old thresholds, and still closes with the message.
    plat->boxes.clear();
    SetThresholds(1, 2, 3, 4);
    Calibrate({{true, 5000, 6000}, {false, 60000, 59000}}, {Answer::Ok, Answer::Ok});
    ExpectThresholds(1, 2, 3, 4);
    ASSERT_EQ(plat->boxes.size(), 3u);
    EXPECT_EQ(plat->boxes[2].text, "調整が終了しました。");
}

// CalibrateJoystick is called directly, because Calibrate plugs a stick in first. The warning is
// the only box, so the stick is looked for before either corner is asked for.
TEST_F(CalibrationTest, NoJoystickSaysSoAndAdjustsNothing) {
    SetThresholds(1, 2, 3, 4);
    plat->SetJoystick(false, {});
    plat->QueueAnswer(Answer::Ok);
    CalibrateJoystick();
    ExpectThresholds(1, 2, 3, 4);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "ジョイスティックが見つかりません");
    EXPECT_EQ(plat->boxes[0].kind, BoxKind::Warning);
    EXPECT_EQ(plat->boxes[0].title, kTitle);
}

// The setting that selects the joystick plays no part in calibration, so the thresholds can be set
// before the player switches over to it.
TEST_F(CalibrationTest, WorksWhileTheKeyboardIsSelected) {
    settings.flgJoystick = 0;
    Calibrate({{true, 10, 20}, {true, 30, 40}}, {Answer::Ok, Answer::Ok});
    ExpectThresholds(10, 20, 30, 40);
}

} // namespace
} // namespace kv
