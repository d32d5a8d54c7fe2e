// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/headless/input_script.h"

using namespace kv;

TEST(RunnerInput, ParsesEveryAction) {
    std::vector<InputEvent> ev;
    std::string err;
    // Seven lines give five events, since the comment and the blank line give none. The script
    // also mixes CR LF, leading spaces and tabs, which must not change what is read.
    ASSERT_TRUE(ParseInputScript("# a comment\n\n0 menu mnuStart\r\n  12 press left\n12 release z\n40 answer no\n41\tpress\tctrl\n", ev, err)) << err;
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].type, InputEvent::Menu);
    EXPECT_EQ(ev[0].menu, Mnu::Start);
    EXPECT_EQ(ev[1].type, InputEvent::Press);
    EXPECT_EQ(ev[1].key, Key::Left);
    EXPECT_EQ(ev[1].frame, 12);
    EXPECT_EQ(ev[2].type, InputEvent::Release);
    EXPECT_EQ(ev[2].key, Key::Z);
    EXPECT_EQ(ev[3].answer, Answer::No);
    EXPECT_EQ(ev[4].key, Key::Ctrl);
}

TEST(RunnerInput, BadLinesNameTheirLineNumber) {
    const struct { const char* text; const char* where; } cases[] = {
        {"0 menu mnuStart\nx press left\n", "line 2"},
        {"-1 press left\n", "line 1"},
        {"5 press jump\n", "line 1"},
        {"5 menu mnuNothing\n", "line 1"},
        {"\n\n5 answer maybe\n", "line 3"},
        {"5 hold left\n", "line 1"},
        {"5 press left right\n", "line 1"},
        {"5\n", "line 1"},
        {"99999999999 press left\n", "line 1"},
    };
    for (const auto& c : cases) {
        std::vector<InputEvent> ev;
        std::string err;
        EXPECT_FALSE(ParseInputScript(c.text, ev, err)) << c.text;
        EXPECT_NE(err.find(c.where), std::string::npos) << c.text << " -> " << err;
    }
}
