// SPDX-License-Identifier: GPL-3.0-or-later
// The window's place: twips in the settings line, pixels on the desktop.
#include <gtest/gtest.h>

#include "shell/window_twips.h"

namespace kv {
namespace {

TEST(WindowTwips, NearestPixelAndBackAsItWasRead) {
    struct Case {
        TwipsPoint read;
        ScreenPoint px;
    } cases[] = {
        {{1740, 1800}, {116, 120}},
        {{1741, 1807}, {116, 120}},   // not whole pixels: the nearest
        {{1748, 1733}, {117, 116}},   // past the half: up; short of it: down
        {{0, 7}, {0, 0}},
        {{-150, -45}, {-10, -3}},
        {{-7, -8}, {0, -1}},          // nearest on the negative side too, not toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.read.left << "," << c.read.top);
        EXPECT_EQ(TwipsToPixels(c.read), c.px);
        // A window that stands where the line put it writes the line's own numbers back.
        const TwipsPoint same = PlaceInTwips(c.px, c.read);
        EXPECT_EQ(same.left, c.read.left);
        EXPECT_EQ(same.top, c.read.top);
    }
}

TEST(WindowTwips, AMovedWindowIsWrittenInWholePixels) {
    struct Case {
        ScreenPoint now;
        TwipsPoint read, back;
    } cases[] = {
        {{40, 7}, {1741, 1807}, {600, 105}},
        {{117, 120}, {1741, 1807}, {1755, 1800}},   // one pixel off on one side is moved
        {{-3, 0}, {0, 0}, {-45, 0}},
    };
    for (const Case& c : cases) {
        const TwipsPoint back = PlaceInTwips(c.now, c.read);
        EXPECT_EQ(back.left, c.back.left) << c.now.x;
        EXPECT_EQ(back.top, c.back.top) << c.now.y;
    }
}

} // namespace
} // namespace kv
