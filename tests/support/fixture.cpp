// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixture.h"

#include <fstream>
#include <sstream>
#include <random>
#include <unistd.h>

#include "base/trace.h"
#include "shell/shell.h"

namespace kv::test {

// Binary mode keeps line ends as given on every platform; an existing file is replaced.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream o(path, std::ios::binary);
    o << text;
}

void GameTest::SetUp() {
    std::random_device rd;
    // Process id and random number keep tests that run at the same time out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() /
             ("korvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    ResetProgramState();
    plat = std::make_unique<HeadlessPlatform>(folder.string());
    SetPlatform(plat.get());
    // The platform must be set before this call. The seed is read here, so a test has to change it
    // before SetUp runs.
    StartUp(seed);
    world.GameMode = Title;
}

void GameTest::TearDown() {
    tracer = nullptr;
    // The global pointer is cleared before the platform it points to is destroyed. The folder goes
    // last, with an error code so that a failed removal does not throw.
    SetPlatform(nullptr);
    plat.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void GameTest::Frames(int n) {
    for (int i = 0; i < n && !plat->Quitting(); ++i) {
        plat->BeginFrame();
        RunFrame();
        plat->EndFrame();
    }
}

void GameTest::GameStages() {
    for (int s = 1; s <= 6; ++s) {
        std::ifstream in(std::string(KORVANE_DATA_DIR) + "/stage" + std::to_string(s) + ".scb", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Script(s, text.str());
    }
}

} // namespace kv::test
