// SPDX-License-Identifier: GPL-3.0-or-later
// Joystick 1 through SDL: a device SDL has no mapping for, read raw from a
// virtual device plugged in and pulled out while the game runs, with the
// ship's direction and buttons from it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "base/world.h"
#include "platform/headless/headless.h"
#include "platform/sdl/joystick.h"
#include "play/player/input.h"

namespace kv {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(joy.Open());
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is plugged in";
    }
    void TearDown() override { Unplug(); }
    void Plug() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        dev = SDL_JoystickOpen(index);
        ASSERT_TRUE(dev);
        ASSERT_FALSE(SDL_IsGameController(index));
    }
    void Unplug() {
        if (dev) SDL_JoystickClose(dev);
        dev = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    void Set(int16_t x, int16_t y, bool b1, bool b2) {
        SDL_JoystickSetVirtualAxis(dev, 0, x);
        SDL_JoystickSetVirtualAxis(dev, 1, y);
        SDL_JoystickSetVirtualButton(dev, 0, b1 ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickSetVirtualButton(dev, 1, b2 ? SDL_PRESSED : SDL_RELEASED);
    }
    SdlJoystick joy;
    SDL_Joystick* dev = nullptr;
    int index = -1;
};

TEST_F(JoystickTest, NoneThenPluggedInThenPulledOut) {
    EXPECT_FALSE(joy.Read().connected);
    Plug();
    struct Case { int16_t x, y; bool b1, b2; uint32_t wx, wy; };
    const Case cases[] = {
        {-32768, 32767, false, false, 0, 65535},
        {0, 0, true, false, 32768, 32768},
        {32767, -32768, false, true, 65535, 0},
        {-16384, 100, true, true, 16384, 32868},
    };
    for (const Case& c : cases) {
        Set(c.x, c.y, c.b1, c.b2);
        JoyState s = joy.Read();
        ASSERT_TRUE(s.connected);
        EXPECT_EQ(s.x, c.wx) << c.x;
        EXPECT_EQ(s.y, c.wy) << c.y;
        EXPECT_EQ(s.button1, c.b1);
        EXPECT_EQ(s.button2, c.b2);
    }
    Unplug();
    EXPECT_FALSE(joy.Read().connected);
    // Plugged in again: found again.
    Plug();
    EXPECT_TRUE(joy.Read().connected);
}

TEST_F(JoystickTest, TheRangeIsTheOneRead) {
    constexpr JoyRange range = SdlJoystick::kRange;
    EXPECT_EQ(range.xMin, 0u);
    EXPECT_EQ(range.xMax, 65535u);
    EXPECT_EQ(range.yMin, 0u);
    EXPECT_EQ(range.yMax, 65535u);
}

// The game's own reading of the stick, through a platform that asks SDL.
class SdlJoyPlatform : public HeadlessPlatform {
public:
    explicit SdlJoyPlatform(SdlJoystick& j) : HeadlessPlatform("/tmp/"), joy_(j) {}
    JoyState ReadJoystick() override { return joy_.Read(); }
    JoyRange JoystickRange() override { return SdlJoystick::kRange; }
private:
    SdlJoystick& joy_;
};

TEST_F(JoystickTest, TheShipReadsTheStick) {
    ResetProgramState();
    SdlJoyPlatform plat(joy);
    SetPlatform(&plat);
    SetJoystickThresholds();
    EXPECT_EQ(settings.JoyLeftX, 16384);
    EXPECT_EQ(settings.JoyRightX, 49151);
    settings.flgJoystick = 1;
    // Nothing plugged in: the ship stands still and does not fire.
    Direction d = ReadDirection();
    EXPECT_EQ(d.dx, 0);
    EXPECT_EQ(d.dy, 0);
    Plug();
    struct Case { int16_t x, y; int16_t dx, dy; };
    const Case cases[] = {
        {-32768, -32768, -1, -1}, {32767, 32767, 1, 1}, {0, 0, 0, 0},
        {-16384, 16383, -1, 1},   // exactly on the thresholds
        {-16383, 16382, 0, 0},
    };
    for (const Case& c : cases) {
        Set(c.x, c.y, true, false);
        d = ReadDirection();
        EXPECT_EQ(d.dx, c.dx) << c.x;
        EXPECT_EQ(d.dy, c.dy) << c.y;
    }
    Buttons b = ReadButtons();
    EXPECT_EQ(b.Button1, 1);
    EXPECT_EQ(b.Button2, 0);
    SetPlatform(nullptr);
}

} // namespace
} // namespace kv
