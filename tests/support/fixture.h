// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh program on the headless platform for every test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/world.h"
#include "game/frame_loop.h"
#include "platform/headless/headless.h"

namespace kv::test {

// Writes a file into the test's program folder.
void WriteFile(const std::filesystem::path& path, const std::string& text);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames the way the runner does (keys applied, frame counted).
    void Frames(int n);
    // Runs frames until pred() holds or limit frames have passed; returns whether it held.
    template <typename P> bool RunUntil(P pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    void Script(int stage, const std::string& text) { WriteFile(folder / ("stage" + std::to_string(stage) + ".scb"), text); }
    // The program's own six stage scripts, in the test's program folder.
    void GameStages();

    std::filesystem::path folder;
    std::unique_ptr<HeadlessPlatform> plat;
    unsigned long long seed = 1;
};

} // namespace kv::test
