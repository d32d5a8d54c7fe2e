// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop game whose replays are kept in a folder of the test's own
// (XDG_DATA_HOME), with stages that go on long enough and have something to
// shoot, the replay menu item in place and the sleeps between frames off.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/qt/replay_desktop.h"
#include "qt_fixture.h"

namespace kv::test {

class QtReplayGameTest : public QtGameTest {
protected:
    void SetUp() override {
        QtGameTest::SetUp();
        data = TempFolder("data");
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        for (int s = 1; s <= 6; ++s) Spit(folder / ("stage" + std::to_string(s) + ".scb"), StageText());
        MenuCommand(Mnu::Nowait);
        replays = std::make_unique<DesktopReplays>(DesktopReplays::DefaultFolder());
        replays->AddMenuItem(win());
    }
    void TearDown() override {
        replays.reset();
        QtGameTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        unsetenv("XDG_DATA_HOME");
    }
    // Every stage's script: enemies that fire, so that the game differs from
    // frame to frame, then a long wait.
    virtual std::string StageText() const {
        return "set 3,140,-70\r\nwait 20\r\nset 3,60,-70\r\nwait 20\r\nset 3,220,-70\r\nwait 32000\r\n";
    }
    void Frames(int n) {
        for (int i = 0; i < n && !plat->Quitting(); ++i) RunFrame();
    }
    std::filesystem::path data;
    std::unique_ptr<DesktopReplays> replays;
};

} // namespace kv::test
