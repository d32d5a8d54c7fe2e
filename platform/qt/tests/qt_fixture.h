// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh program on the Qt platform for every test, in a temporary program folder.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/world.h"
#include "platform/qt/main_window.h"
#include "platform/qt/menu_bar_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/score_row.h"
#include "platform/qt/window_layout.h"
#include "shell/shell.h"

namespace kv::test {

// Jobs a test runs in a child of its own: returns the child's exit code, or
// -1 when this process is not such a child. Defined by each test file.
int ChildMain(int argc, char** argv);

// Runs this test program again with args (ChildMain takes them) and returns
// the child's exit code; -1 when it did not exit by itself.
inline int RunChild(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("/proc/self/exe")};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execv("/proc/self/exe", argv.data());
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void Spit(const std::filesystem::path& p, const std::string& text) {
    std::ofstream o(p, std::ios::binary);
    o << text;
}

inline std::filesystem::path TempFolder(const char* tag) {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() /
             (std::string("korvane-qt-") + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(p);
    return p;
}

// Runs act on the modal window once it is open (the dialog's own loop runs meanwhile).
inline void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        act(w);
    });
}

class QtGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TempFolder("game");
        ResetProgramState();
        plat = std::make_unique<QtPlatform>(folder.string());
        SetPlatform(plat.get());
        StartUp(1);
        world.GameMode = Title;
        win().show();
        QApplication::processEvents();
    }
    void TearDown() override {
        SetPlatform(nullptr);
        plat.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    MainWindow& win() { return plat->Window(); }
    std::filesystem::path folder;
    std::unique_ptr<QtPlatform> plat;
};

} // namespace kv::test
