// SPDX-License-Identifier: GPL-3.0-or-later
// Game pads through SDL's GameController API, on virtual pads (test machines
// have no input devices): directions from the D-pad and the stick, buttons
// and triggers to volleys, Start and Back as commands, hot-plug, and the
// user's mapping file giving a plain joystick its mapping.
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
    JoyState Read() {
        JoyState s = joy.Read();
        EXPECT_TRUE(s.connected);
        return s;
    }
    SdlJoystick joy;
    VirtualPad a, b;
};

// The buttons held, as bits: 1 the first, 2 the second.
constexpr uint32_t kJoyButton1 = 1, kJoyButton2 = 2;
uint32_t ButtonBits(const JoyState& s) { return (s.button1 ? kJoyButton1 : 0) | (s.button2 ? kJoyButton2 : 0); }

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
    a.Plug();
    ASSERT_TRUE(SDL_IsGameController(a.index));
    Read();
    EXPECT_TRUE(joy.IsGameController());
    JoyState centred = Read();
    EXPECT_EQ(centred.x, 32768u);
    EXPECT_EQ(centred.y, 32768u);

    a.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    a.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    JoyState stick = Read();
    EXPECT_EQ(stick.x, 0u);
    EXPECT_EQ(stick.y, 65535u);

    // The D-pad overrides the stick.
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    JoyState dpad = Read();
    EXPECT_EQ(dpad.x, 65535u);
    EXPECT_EQ(dpad.y, 0u);
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    a.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    a.Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);   // inside the dead zone
    a.Axis(SDL_CONTROLLER_AXIS_LEFTY, -3000);
    JoyState rest = Read();
    EXPECT_EQ(rest.x, 32768u);
    EXPECT_EQ(rest.y, 32768u);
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

TEST_F(GameControllerTest, StartAndBackAreTakenOncePerPress) {
    a.Plug();
    Read();
    EXPECT_FALSE(joy.TakeCommands().pause);
    a.Button(SDL_CONTROLLER_BUTTON_START, true);
    PadCommands c = joy.TakeCommands();
    EXPECT_TRUE(c.pause);
    EXPECT_FALSE(c.shotMode);
    EXPECT_FALSE(joy.TakeCommands().pause);   // still held: no second press
    a.Button(SDL_CONTROLLER_BUTTON_START, false);
    a.Button(SDL_CONTROLLER_BUTTON_BACK, true);
    c = joy.TakeCommands();
    EXPECT_FALSE(c.pause);
    EXPECT_TRUE(c.shotMode);
}

TEST_F(GameControllerTest, PracticesButtonsSaveAndLoadOncePerPressAndRewindWhileHeld) {
    a.Plug();
    Read();
    joy.TakeCommands();   // nothing held since the pad came
    struct Case { SDL_GameControllerButton button; bool save, load, rewind; };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, false, false},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, false, true, false},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false, false, true},
    };
    for (const Case& k : cases) {
        a.Button(k.button, true);
        PadCommands c = joy.TakeCommands();
        EXPECT_EQ(c.saveState, k.save) << k.button;
        EXPECT_EQ(c.loadState, k.load) << k.button;
        EXPECT_EQ(c.rewindHeld, k.rewind) << k.button;
        c = joy.TakeCommands();   // still held: a press once, a hold for as long as it lasts
        EXPECT_FALSE(c.saveState || c.loadState) << k.button;
        EXPECT_EQ(c.rewindHeld, k.rewind) << k.button;
        EXPECT_FALSE(c.pause || c.shotMode) << k.button;
        a.Button(k.button, false);
        EXPECT_FALSE(joy.TakeCommands().rewindHeld) << k.button;
    }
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
    EXPECT_FALSE(joy.Read().connected);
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
    ASSERT_TRUE(joy.IsGameController());
    a.Button(static_cast<SDL_GameControllerButton>(3), true);   // raw button 3 is A in the file
    EXPECT_EQ(ButtonBits(Read()), kJoyButton1);
    EXPECT_EQ(AddControllerMappings("/nonexistent/gamecontrollerdb.txt"), -1);
}

} // namespace
} // namespace kv
