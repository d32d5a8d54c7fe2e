// SPDX-License-Identifier: GPL-3.0-or-later
// The ship's movement and bank, the volley rules, the shots and the dying countdown.
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/menu.h"
#include "base/rnd.h"
#include "base/world.h"
#include "game/frame_loop.h"
#include "media/render/pictures.h"
#include "media/render/surface.h"
#include "play/player/ship.h"
#include "support/fixture.h"

namespace kv {
namespace {

// The fixture drives the ship through the global world. A test sets the place, the bank, the held
// keys, the countdowns and the shot slots, calls UpdatePlayer, ManualVolley or UpdateMytamas
// directly without a frame loop, and then reads the world back. A slot whose Y is -16 counts as
// free, and there are 21 of them; the helpers below all rely on that mark.
class ShipTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set after the base SetUp so that nothing there can overwrite them.
        world.GameMode = Play;
        world.Shield = 100;
    }
    void Hold(const std::vector<Key>& keys) {
        // Every key is released first, so the list given is the whole keyboard: Hold({}) means
        // nothing is pressed, and no key leaks in from the case before.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) plat->PressKey(static_cast<Key>(k), false);
        for (Key k : keys) plat->PressKey(k, true);
    }
    // Only place and bank change here. ShotWait, FocusTimer and MyHit carry over between the cases
    // of a table, so a test that depends on them sets them itself.
    void Place(int16_t x, int16_t y, int16_t bank) {
        world.MyX = x;
        world.MyY = y;
        world.MyBank = bank;
    }
    static int FreeShots() {
        int n = 0;
        for (const Mytama& m : world.Mytamas) n += m.Y == -16;
        return n;
    }
    // Occupies all but `free` slots with shots parked far from everything.
    static void LeaveFree(int free) {
        // The used slots come first and the free ones last: LeaveFree(5) parks shots in slots 0 to
        // 15 and frees 16 to 20. The parked shots have no speed, so a move would leave them where
        // they are.
        for (int i = 0; i < 21; ++i) world.Mytamas[i] = i < 21 - free ? Mytama{100, 100, 0, 0} : Mytama{0, -16, 0, 0};
    }
    static void FreeAll() { LeaveFree(21); }
    // The frames that fire while the key follows `held`; the shots are freed every frame.
    std::vector<int> FiringFrames(const std::vector<bool>& held, Key key) {
        // ShotWait is not reset here. A caller that makes several runs sets it to 0 in between, or
        // the wait of one run would delay the first volley of the next.
        std::vector<int> out;
        for (size_t f = 0; f < held.size(); ++f) {
            // Freeing before the update means that lack of room never stops a volley, and that a
            // slot in use afterwards was filled in this very frame.
            FreeAll();
            Hold(held[f] ? std::vector<Key>{key} : std::vector<Key>{});
            UpdatePlayer();
            if (FreeShots() < 21) out.push_back(static_cast<int>(f));
        }
        return out;
    }
};

TEST_F(ShipTest, MovementBankAndLimits) {
    struct Case {
        const char* what;
        int16_t x, y, bank;
        std::vector<Key> keys;
        int frames;
        int16_t ex, ey, ebank;
    };
    // A held direction moves the ship 8 pixels and a sideways one also tilts the bank by 1 each
    // frame, where 6 is level. In the row for bank 12, x goes from 100 to 100 + 4 * 8 = 132 while
    // the bank goes 11, 12, 12, 12. At the right wall 296 + 8 = 304 is cut to 301, yet the bank
    // still climbs from 6 to 9 in three frames.
    const Case cases[] = {
        {"eight pixels a step, diagonal", 100, 200, 6, {Key::Left, Key::Up}, 1, 92, 192, 5},
        {"left wall still banks to 0", 0, 200, 6, {Key::Left}, 8, 0, 200, 0},
        {"right wall at 301", 296, 200, 6, {Key::Right}, 3, 301, 200, 9},
        {"bank stops at 12", 100, 200, 10, {Key::Pad6}, 4, 132, 200, 12},
        {"top at 0", 150, 4, 6, {Key::Up}, 1, 150, 0, 6},
        {"424 pushed down clamps to 429", 150, 424, 6, {Key::Down}, 1, 150, 429, 6},
        {"429 stays at the bottom", 150, 429, 6, {Key::Pad2}, 2, 150, 429, 6},
        {"vertical movement leaves the bank", 150, 200, 9, {Key::Up}, 1, 150, 192, 8},
        {"released from 0: one step a frame", 150, 200, 0, {}, 5, 150, 200, 5},
        {"released from 0: level after six", 150, 200, 0, {}, 6, 150, 200, 6},
        {"released from 12: level after six", 150, 200, 12, {}, 6, 150, 200, 6},
        {"level stays level", 150, 200, 6, {}, 3, 150, 200, 6},
        {"start bank 4 settles in two frames", 150, 397, 4, {}, 2, 150, 397, 6},
        {"opposite keys cancel and the bank settles", 150, 200, 3, {Key::Left, Key::Right}, 1, 150, 200, 4},
    };
    for (const Case& c : cases) {
        Place(c.x, c.y, c.bank);
        Hold(c.keys);
        for (int i = 0; i < c.frames; ++i) UpdatePlayer();
        EXPECT_EQ(world.MyX, c.ex) << c.what;
        EXPECT_EQ(world.MyY, c.ey) << c.what;
        EXPECT_EQ(world.MyBank, c.ebank) << c.what;
    }
}

TEST_F(ShipTest, BankPicksTheFrameColumn) {
    // Each 32-pixel column of the sheet is painted with its own number; masks are clear.
    Pic(PicId::chrMychr).Resize(160, 64, 0);
    // Column n holds the value n + 1, so a 0 read back later would mean that nothing was drawn
    // rather than column 0. Only the upper 32 of the 64 rows are painted.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 160; ++x) Pic(PicId::chrMychr).Row(y)[x] = static_cast<uint8_t>(x / 32 + 1);
    struct Case { int16_t bank; std::vector<Key> keys; int column; };
    // The number after each row is the bank after the update, since the bank moves before the ship
    // is drawn. A start of 2 with Right held becomes 3 and still shows column 1, while 3 with
    // nothing held becomes 4 and shows column 2.
    const Case cases[] = {
        {1, {Key::Left}, 0},    // 0
        {0, {}, 1},             // 1
        {2, {Key::Right}, 1},   // 3
        {3, {}, 2},             // 4
        {7, {Key::Right}, 2},   // 8
        {8, {Key::Right}, 3},   // 9
        {10, {Key::Right}, 3},  // 11
        {12, {Key::Right}, 4},  // 12
    };
    for (const Case& c : cases) {
        Ksmap.Resize(333, 461, 0);
        Place(100, 100, c.bank);
        Hold(c.keys);
        UpdatePlayer();
        // The pixel is found from the position after the update, because Left and Right also shift
        // the ship by 8. Five pixels in from the corner lies well inside the 32-pixel picture.
        EXPECT_EQ(Ksmap.Row(world.MyY + 5)[world.MyX + 5], c.column + 1) << "bank " << world.MyBank;
    }
}

struct Shot { int16_t x, y, dx, dy; };

// Compares by slot: want[k] must sit in slot k, so both the order of a pattern and its start at
// slot 0 are tested. The index then runs on through the remaining slots, which must all be free,
// so an extra shot fails too.
void ExpectShots(const std::vector<Shot>& want, const char* what) {
    size_t i = 0;
    for (const Shot& s : want) {
        const Mytama& m = world.Mytamas[i++];
        // The index has already moved on when the messages are built, hence i - 1.
        EXPECT_EQ(m.X, s.x) << what << " shot " << i - 1;
        EXPECT_EQ(m.Y, s.y) << what << " shot " << i - 1;
        EXPECT_EQ(m.DX, s.dx) << what << " shot " << i - 1;
        EXPECT_EQ(m.DY, s.dy) << what << " shot " << i - 1;
    }
    for (; i < 21; ++i) EXPECT_EQ(world.Mytamas[i].Y, -16) << what << " slot " << i;
}

TEST_F(ShipTest, VolleyPatterns) {
    SetChecked(Mnu::Auto, false);
    SetChecked(Mnu::Manual, true);
    Place(100, 200, 6);
    // With the ship at (100, 200) the three shots start at offsets (4, 8), (12, 0) and (20, 8) and
    // fly straight up.
    const std::vector<Shot> narrow = {{104, 208, 0, -20}, {112, 200, 0, -20}, {120, 208, 0, -20}};
    // The fan leaves from a single point, offset (12, 0), and spreads only by its speeds.
    const std::vector<Shot> wide = {
        {112, 200, -6, -17}, {112, 200, -3, -19}, {112, 200, 0, -20}, {112, 200, 3, -19}, {112, 200, 6, -17}};
    struct Case { const char* what; std::vector<Key> keys; const std::vector<Shot>* shots; int wait; };
    const Case cases[] = {
        {"button 1: the wide fan", {Key::Z}, &wide, 2},
        {"button 2: the narrow volley", {Key::X}, &narrow, 1},
        {"both buttons: narrow", {Key::Ctrl, Key::Shift}, &narrow, 1},
    };
    for (const Case& c : cases) {
        FreeAll();
        // Each case begins with no wait and with all slots free, so the shots are found from slot
        // 0 on and the wait read afterwards was set by this volley.
        world.ShotWait = 0;
        Hold(c.keys);
        ManualVolley();
        ExpectShots(*c.shots, c.what);
        EXPECT_EQ(world.ShotWait, c.wait) << c.what;
    }
}

TEST_F(ShipTest, ShotsTakeTheLowestFreeSlots) {
    SetChecked(Mnu::Auto, false);
    FreeAll();
    // Any Y other than -16 makes a slot used. With 0 and 2 taken, the three shots must go to 1, 3
    // and 4, filling the gap first and keeping their order.
    world.Mytamas[0].Y = 50;
    world.Mytamas[2].Y = 50;
    Place(100, 200, 6);
    Hold({Key::X});
    ManualVolley();
    EXPECT_EQ(world.Mytamas[1].X, 104);
    EXPECT_EQ(world.Mytamas[3].X, 112);
    EXPECT_EQ(world.Mytamas[4].X, 120);
    EXPECT_EQ(world.Mytamas[5].Y, -16);
}

TEST_F(ShipTest, VolleysNeedRoomForTheWholePattern) {
    struct Case { bool autoMode; Key key; int focus; int free; bool fires; };
    // The fan needs five slots and the narrow volley three, and a pattern is not cut down to fit:
    // with four free the fan fires nothing and leaves ShotWait at 0. In auto mode a FocusTimer
    // above 0 picks the narrow volley, so the same key then needs only three.
    const Case cases[] = {
        {false, Key::Z, 0, 4, false},
        {false, Key::Z, 0, 5, true},
        {false, Key::X, 0, 2, false},
        {false, Key::X, 0, 3, true},
        {true, Key::Z, 0, 4, false},
        {true, Key::Z, 0, 5, true},
        {true, Key::Z, 3, 2, false},
        {true, Key::Z, 3, 3, true},
    };
    for (const Case& c : cases) {
        SetChecked(Mnu::Auto, c.autoMode);
        LeaveFree(c.free);
        world.ShotWait = 0;
        world.FocusTimer = static_cast<int16_t>(c.focus);
        Place(100, 200, 6);
        Hold({c.key});
        UpdatePlayer();
        SCOPED_TRACE(testing::Message() << "auto " << c.autoMode << " focus " << c.focus << " free " << c.free);
        // The count drops below c.free as soon as one shot has been placed, so this tells firing
        // from not firing without looking at the pattern.
        EXPECT_EQ(FreeShots() < c.free, c.fires);
        if (!c.fires) {
            EXPECT_EQ(world.ShotWait, 0);
        }
        // An auto narrow attempt counts even when nothing could be fired.
        if (c.autoMode && c.focus > 0) {
            EXPECT_EQ(world.FocusTimer, c.focus - 1);
        }
    }
}

TEST_F(ShipTest, VolleyCadenceAndReleaseClearsTheWait) {
    SetChecked(Mnu::Auto, false);
    Place(100, 200, 6);
    const std::vector<bool> held(9, true);
    // The fan sets a wait of 2, so two frames pass between volleys and it fires on 0, 3 and 6. The
    // narrow volley sets 1 and fires on every second frame.
    EXPECT_EQ(FiringFrames(held, Key::Z), (std::vector<int>{0, 3, 6}));
    world.ShotWait = 0;
    EXPECT_EQ(FiringFrames(held, Key::X), (std::vector<int>{0, 2, 4, 6, 8}));
    // Letting go for one frame lets the next press fire at once.
    world.ShotWait = 0;
    EXPECT_EQ(FiringFrames({true, true, false, true}, Key::Z), (std::vector<int>{0, 3}));
}

TEST_F(ShipTest, AutoNarrowRunAfterAToughHitThenTheFanReturns) {
    SetChecked(Mnu::Auto, true);
    Place(100, 200, 6);
    Hold({Key::Z});
    world.FocusTimer = 10;
    std::vector<int> pattern;   // shots per volley
    // Twelve volleys are wanted, and the limit of 40 frames ends the loop if the ship should stop
    // firing.
    for (int f = 0; f < 40 && pattern.size() < 12; ++f) {
        // Clearing the slots before each update makes `used` the size of this frame's volley
        // alone. Setting Y is enough, as nothing else marks a slot free.
        for (Mytama& m : world.Mytamas) m.Y = -16;
        UpdatePlayer();
        int used = 21 - FreeShots();
        if (used) pattern.push_back(used);
    }
    // Each narrow volley takes one off the timer, so a FocusTimer of 10 gives ten volleys of three
    // shots before the fans of five return.
    std::vector<int> want(10, 3);
    want.push_back(5);
    want.push_back(5);
    EXPECT_EQ(pattern, want);
    EXPECT_EQ(world.FocusTimer, 0);
}

TEST_F(ShipTest, FocusTimerEndsOnReleaseAndNeverLastsInManual) {
    SetChecked(Mnu::Auto, true);
    Place(100, 200, 6);
    world.FocusTimer = 10;
    Hold({});
    UpdatePlayer();
    EXPECT_EQ(world.FocusTimer, 0);

    SetChecked(Mnu::Auto, false);
    struct Case { std::vector<Key> keys; int wait; };
    // The manual cases cover nothing held, a volley that may fire at once, and a key held while
    // the wait still runs. The timer must be 0 after one frame in each, so it cannot carry over
    // into auto mode.
    const Case cases[] = {{{}, 0}, {{Key::Z}, 0}, {{Key::Z}, 1}};
    for (const Case& c : cases) {
        world.FocusTimer = 10;
        world.ShotWait = static_cast<int16_t>(c.wait);
        Hold(c.keys);
        UpdatePlayer();
        EXPECT_EQ(world.FocusTimer, 0);
    }
}

TEST_F(ShipTest, ShotsMoveAndLeaveAtTheEdges) {
    struct Case { Mytama start; bool alive; int16_t x, y; };
    // Each edge is tried from both sides, and the test is made on the place after the move: -2 - 6
    // = -8 stays, -3 - 6 = -9 is freed. The x and y of the rows that end free are not read.
    const Case cases[] = {
        {{100, 200, 3, -19}, true, 103, 181},
        {{100, 5, 0, -20}, true, 100, -15},   // -15 is still on
        {{100, 4, 0, -20}, false, 0, 0},      // -16 is gone
        {{-2, 100, -6, -17}, true, -8, 83},
        {{-3, 100, -6, -17}, false, 0, 0},    // x -9
        {{330, 100, 3, -19}, true, 333, 81},
        {{331, 100, 3, -19}, false, 0, 0},    // x 334
    };
    for (const Case& c : cases) {
        FreeAll();
        world.Mytamas[0] = c.start;
        UpdateMytamas();
        if (c.alive) {
            EXPECT_EQ(world.Mytamas[0].X, c.x);
            EXPECT_EQ(world.Mytamas[0].Y, c.y);
        } else {
            EXPECT_EQ(world.Mytamas[0].Y, -16) << c.start.X << "," << c.start.Y;
        }
    }
    // A free slot is not moved.
    FreeAll();
    // Had the slot been moved, its X would be 56.
    world.Mytamas[3] = {50, -16, 6, -20};
    UpdateMytamas();
    EXPECT_EQ(world.Mytamas[3].X, 50);
}

TEST_F(ShipTest, ShotMaskPassFollowsTheSetting) {
    Pic(PicId::chrMytama).Resize(8, 32, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) Pic(PicId::chrMytama).Row(y)[x] = 0x0F;   // image; the mask rows stay 0
    for (int flag : {0, 1}) {
        settings.spflgMt = static_cast<int16_t>(flag);
        // The ground 0x30 and the shot 0x0F share no bits, so the pixel tells the two ways apart.
        // With the mask pass the ground is cleared first and 0x0F remains; without it both show
        // together as 0x3F.
        Ksmap.Resize(333, 461, 0x30);
        for (Mytama& m : world.Mytamas) m.Y = -16;
        // The move comes before the drawing: Y 220 becomes 200, so the shot covers rows 200 to 215
        // and columns 100 to 107.
        world.Mytamas[0] = {100, 220, 0, -20};
        UpdateMytamas();
        EXPECT_EQ(Ksmap.Row(205)[103], flag ? 0x0F : 0x3F) << "spflgMt " << flag;
        EXPECT_EQ(Ksmap.Row(199)[103], 0x30);   // above the shot: untouched
    }
}

TEST_F(ShipTest, HitFlashBurstWhileFresh) {
    // The burst draws 80 lines of two numbers each, then one small explosion of two numbers.
    struct Case { int16_t hit; int16_t after; uint64_t draws; };
    // 80 lines of two numbers and the explosion's two make 162. The burst needs a MyHit of at
    // least 10 at the start of the frame, below that only the explosion draws, and 0 draws
    // nothing. The exact count matters because one draw more or less would shift the random
    // numbers that follow.
    const Case cases[] = {{16, 15, 162}, {10, 9, 162}, {9, 8, 2}, {1, 0, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        Place(100, 200, 6);
        Hold({});
        world.MyHit = c.hit;
        uint32_t fore = Ksmap.ForeColor;
        uint64_t before = RndCount();
        UpdatePlayer();
        EXPECT_EQ(world.MyHit, c.after);
        EXPECT_EQ(RndCount() - before, c.draws) << "MyHit " << c.hit;
        // The burst draws in its own colours, so the foreground colour has to be put back
        // afterwards.
        EXPECT_EQ(Ksmap.ForeColor, fore);
    }
}

TEST_F(ShipTest, HitFlashRedFadesWithTheCountdown) {
    // Every line of the burst ends at the ship's centre, so that pixel shows its colour.
    struct Case { int16_t hit; int red; };
    // The rows fit 20 steps of red for each count above 4: 16 gives 12 * 20 = 240, 12 gives 160
    // and 10 gives 120. For 17 the result would be 260, which is held at 255.
    const Case cases[] = {{17, 255}, {16, 240}, {12, 160}, {10, 120}};
    for (const Case& c : cases) {
        Ksmap.Resize(333, 461, 0);
        Place(100, 200, 6);
        Hold({});
        world.MyHit = c.hit;
        UpdatePlayer();
        // The pixel (116, 216) is the ship's corner (100, 200) plus half of its 32 pixels. The
        // surface stores palette indices, so the expected colour is turned into one as well.
        EXPECT_EQ(Ksmap.Row(216)[116], NearestIndex(RGB(c.red, 0, 0))) << "MyHit " << c.hit;
    }
}

TEST_F(ShipTest, DyingCrackleThenGameOver) {
    test::WriteFile(folder / "gameover.mid", "MThd");
    SetChecked(Mnu::Music, true);
    world.SoundOn = -1;
    world.MyHit = -1;
    Place(100, 200, 6);
    // Keys are held on purpose: the checks after the loop show that a dying ship neither moves nor
    // fires.
    Hold({Key::Left, Key::Z});
    size_t crackles = 0;
    // MyHit counts down by one each frame, from -1 to -50 after these 49 updates. The loss is
    // reported on the fiftieth.
    for (int i = 0; i < 49; ++i) {
        // The list of sounds only grows, so its old length marks where this frame's entries begin.
        size_t sounds0 = plat->sounds.size();
        uint64_t before = RndCount();
        UpdatePlayer();
        ASSERT_FALSE(ShipLost());
        EXPECT_EQ(RndCount() - before, 1u);   // one number every dying frame, heard or not
        for (size_t k = sounds0; k < plat->sounds.size(); ++k) {
            EXPECT_EQ(plat->sounds[k].id, 1003);
            EXPECT_GT(world.MyHit, -30) << "a crackle after -29";
            ++crackles;
        }
    }
    // Dying: no movement, no shots; crackles on some of the frames from -2 to -29.
    EXPECT_EQ(world.MyHit, -50);
    EXPECT_EQ(world.MyX, 100);
    EXPECT_EQ(FreeShots(), 21);
    EXPECT_EQ(world.GameMode, Play);
    EXPECT_GT(crackles, 0u);

    // Keeps the place in the command list, so that only commands sent from the last update on are
    // searched for the tune.
    size_t mci0 = plat->mci.size();
    UpdatePlayer();
    // The ship reports the loss; the frame loop ends the game on it.
    ASSERT_TRUE(ShipLost());
    GameOver();
    EXPECT_EQ(world.GameMode, Title);
    EXPECT_EQ(world.ModeTimer, -300);
    EXPECT_EQ(world.MyHit, 0);   // the world was reset
    bool played = false;
    for (size_t i = mci0; i < plat->mci.size(); ++i) played |= plat->mci[i] == "play " + (folder / "gameover.mid").string();
    EXPECT_TRUE(played);
}

TEST_F(ShipTest, DyingIsSilentWithoutSound) {
    world.SoundOn = 0;
    world.MyHit = -1;
    size_t sounds0 = plat->sounds.size();
    // Thirty frames take MyHit from -1 to -31, past the whole stretch in which crackles can occur.
    for (int i = 0; i < 30; ++i) UpdatePlayer();
    EXPECT_EQ(plat->sounds.size(), sounds0);
}

} // namespace
} // namespace kv
