// SPDX-License-Identifier: GPL-3.0-or-later
// Game pads through SDL's GameController API, on virtual pads (test machines
// have no input devices): directions from the D-pad and the stick, buttons
// and triggers to volleys, the buttons the menus read, a pad beside a raw
// joystick, hot-plug, and the user's mapping file giving a plain joystick its
// mapping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/sdl/game_controller.h"
#include "platform/sdl/joystick.h"

namespace kv {
namespace {

// A virtual pad with every button and axis of the standard layout.
struct VirtualPad {
    int index = -1;
    SDL_Joystick* dev = nullptr;
    void Plug(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = Uint16(type);
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Korvane test pad";
        // A maker and product of its own: SDL matches mapping files to a
        // virtual device only by them.
        desc.vendor_id = 0x1234;
        desc.product_id = 0x5678;
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        dev = SDL_JoystickOpen(index);
        ASSERT_TRUE(dev);
    }
    void Unplug() {
        if (!dev) return;
        // Device indexes move when one is pulled: find ours again.
        SDL_JoystickID id = SDL_JoystickInstanceID(dev);
        SDL_JoystickClose(dev);
        dev = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    // With the standard layout the virtual pad's buttons and axes are numbered
    // as SDL's controller buttons and axes.
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(dev, b, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Axis(SDL_GameControllerAxis a, int16_t v) { SDL_JoystickSetVirtualAxis(dev, a, v); }
};

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(joy.Open());
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is plugged in";
    }
    void TearDown() override {
        b.Unplug();
        a.Unplug();
        joy.Close();
    }
    PadState Read() {
        PadState s = joy.ReadPad();
        EXPECT_TRUE(s.connected);
        return s;
    }
    SdlJoystick joy;
    VirtualPad a, b;
};

// The buttons held, as bits: 1 the first, 2 the second.
constexpr uint32_t kJoyButton1 = 1, kJoyButton2 = 2;
uint32_t ButtonBits(const PadState& s) { return (s.button1 ? kJoyButton1 : 0) | (s.button2 ? kJoyButton2 : 0); }

TEST(StickDirection, DeadZoneAndEightSectors) {
    struct Case { int x, y, dx, dy; };
    const Case cases[] = {
        {0, 0, 0, 0},
        {kStickDeadZone, 0, 0, 0},              // on the edge of the dead zone: still centred
        {kStickDeadZone + 1, 0, 1, 0},
        {-5600, -5600, 0, 0},                   // a diagonal inside the round dead zone
        {-5700, -5700, -1, -1},                 // and just outside it
        {32767, 32767, 1, 1}, {-32768, 32767, -1, 1},
        {32767, 13000, 1, 0},                   // 21.6 degrees off the axis: straight
        {32767, 14000, 1, 1},                   // 23.1 degrees: diagonal
        {13000, -32768, 0, -1}, {14000, -32768, 1, -1},
    };
    for (const Case& c : cases) {
        PadDirection d = StickDirection(c.x, c.y);
        EXPECT_EQ(d.dx, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(d.dy, c.dy) << c.x << "," << c.y;
    }
}

TEST_F(GameControllerTest, DirectionsFromTheDpadAndTheStick) {
    EXPECT_FALSE(joy.ReadPad().connected);
    a.Plug();
    ASSERT_TRUE(SDL_IsGameController(a.index));
    PadState centred = Read();
    EXPECT_EQ(centred.dx, 0);
    EXPECT_EQ(centred.dy, 0);
    // A pad is not joystick 1: the thresholds and the calibration are not its.
    EXPECT_FALSE(joy.Read().connected);

    a.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    a.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    PadState stick = Read();
    EXPECT_EQ(stick.dx, -1);
    EXPECT_EQ(stick.dy, 1);

    // The D-pad overrides the stick.
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    PadState dpad = Read();
    EXPECT_EQ(dpad.dx, 1);
    EXPECT_EQ(dpad.dy, -1);
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    a.Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);   // inside the dead zone
    a.Axis(SDL_CONTROLLER_AXIS_LEFTY, -3000);
    PadState rest = Read();
    EXPECT_EQ(rest.dx, 0);
    EXPECT_EQ(rest.dy, 0);
}

TEST_F(GameControllerTest, ButtonsAndTriggersFireTheVolleys) {
    a.Plug();
    struct Case { SDL_GameControllerButton button; SDL_GameControllerAxis trigger; uint32_t bits; };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID, kJoyButton1},
        {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_AXIS_INVALID, kJoyButton1},
        {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID, kJoyButton2},
        {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_AXIS_INVALID, kJoyButton2},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kJoyButton1},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kJoyButton2},
        {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID, 0},
    };
    for (const Case& c : cases) {
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID) a.Button(c.button, true);
        // A trigger's raw axis runs from -32768 (released) to 32767 (pressed).
        if (c.trigger != SDL_CONTROLLER_AXIS_INVALID) a.Axis(c.trigger, 32767);
        EXPECT_EQ(ButtonBits(Read()), c.bits) << c.button << " " << c.trigger;
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID) a.Button(c.button, false);
        // A trigger barely touched does not fire.
        if (c.trigger != SDL_CONTROLLER_AXIS_INVALID) {
            a.Axis(c.trigger, -1);
            EXPECT_EQ(ButtonBits(Read()), 0u);
            a.Axis(c.trigger, -32768);
        }
    }
}

TEST_F(GameControllerTest, TheButtonsHeldForTheMenus) {
    EXPECT_EQ(joy.PadHeld(), 0u);
    a.Plug();
    struct Case { SDL_GameControllerButton button; uint32_t bits; };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, kPadA}, {SDL_CONTROLLER_BUTTON_B, kPadB},
        {SDL_CONTROLLER_BUTTON_START, kPadStart}, {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLB}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRB},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftStick},   // practice's rewind, save and load
        {SDL_CONTROLLER_BUTTON_X, 0}, {SDL_CONTROLLER_BUTTON_Y, 0},   // volleys only
    };
    for (const Case& c : cases) {
        a.Button(c.button, true);
        EXPECT_EQ(joy.PadHeld(), c.bits) << c.button;
        a.Button(c.button, false);
    }
    // The stick gives the directions too, and two of them between two.
    a.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    a.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(joy.PadHeld(), kPadRight | kPadUp);
    a.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(joy.PadHeld(), kPadRight | kPadUp | kPadA);
}

TEST_F(GameControllerTest, APadAndAJoystickAreReadApart) {
    a.Plug(SDL_JOYSTICK_TYPE_UNKNOWN);   // no mapping: joystick 1
    b.Plug();
    ASSERT_FALSE(SDL_IsGameController(a.index));
    b.Button(SDL_CONTROLLER_BUTTON_A, true);
    a.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    a.Button(static_cast<SDL_GameControllerButton>(1), true);   // the joystick's second button
    PadState pad = Read();
    EXPECT_EQ(ButtonBits(pad), kJoyButton1);
    EXPECT_EQ(pad.dx, 0);
    JoyState stick = joy.Read();
    ASSERT_TRUE(stick.connected);
    EXPECT_EQ(stick.x, 0u);
    EXPECT_FALSE(stick.button1);
    EXPECT_TRUE(stick.button2);
    // Either pulled out, the other goes on.
    b.Unplug();
    EXPECT_FALSE(joy.ReadPad().connected);
    EXPECT_TRUE(joy.Read().connected);
    b.Plug();
    a.Unplug();
    EXPECT_TRUE(joy.ReadPad().connected);
    EXPECT_FALSE(joy.Read().connected);
}

TEST_F(GameControllerTest, TheNextPadTakesOverWhenOneIsPulled) {
    a.Plug();
    Read();
    b.Plug();
    // The first pad keeps control while both are in.
    b.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(ButtonBits(Read()), 0u);
    a.Unplug();
    EXPECT_EQ(ButtonBits(Read()), kJoyButton1);
    b.Unplug();
    EXPECT_FALSE(joy.ReadPad().connected);
}

TEST_F(GameControllerTest, TheUsersMappingFileMapsAPlainJoystick) {
    a.Plug(SDL_JOYSTICK_TYPE_UNKNOWN);
    ASSERT_FALSE(SDL_IsGameController(a.index));
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(a.index), guid, sizeof guid);
    auto file = std::filesystem::temp_directory_path() / ("korvane-pads-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream o(file);
        o << "# a comment line\n"
          << guid << ",Korvane test pad,a:b3,b:b2,start:b6,leftx:a0,lefty:a1,platform:Linux,\n";
    }
    EXPECT_EQ(AddControllerMappings(file.string()), 1);
    std::filesystem::remove(file);
    ASSERT_TRUE(SDL_IsGameController(a.index));
    Read();
    EXPECT_FALSE(joy.Read().connected);   // a pad now, not joystick 1
    a.Button(static_cast<SDL_GameControllerButton>(3), true);   // raw button 3 is A in the file
    EXPECT_EQ(ButtonBits(Read()), kJoyButton1);
    EXPECT_EQ(AddControllerMappings("/nonexistent/gamecontrollerdb.txt"), -1);
}

} // namespace
} // namespace kv
