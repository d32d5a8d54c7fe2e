// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled as game code is (tests/forbidden/forbidden.cmake): with no CALL it
// must build, with each CALL it must not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if CALL == 1
#include <fstream>
int Probe() { std::ifstream in("kavrin.ini"); return in.good(); }
#elif CALL == 2
int Probe() { std::FILE* f = std::fopen("kavrin.ini", "r"); return f != nullptr; }
#elif CALL == 3
int Probe() { return open("kavrin.ini", 0); }
#elif CALL == 4
int Probe() { return std::getenv("HOME") != nullptr; }
#elif CALL == 5
int Probe() { return setenv("HOME", "/", 1); }
#elif CALL == 6
int Probe() { return std::system("true"); }
#elif CALL == 7
int Probe() { return popen("true", "r") != nullptr; }
#elif CALL == 8
int Probe() { return fork(); }
#elif CALL == 9
int Probe() { return execv("/bin/true", nullptr); }
#elif CALL == 10
#include <dirent.h>
int Probe() { return opendir(".") != nullptr; }
#elif CALL == 11
#include <filesystem>
int Probe() { return std::filesystem::exists("kavrin.ini"); }
#elif CALL == 12
int Probe() { return std::rename("kavrin.ini", "kavrin.old"); }
#elif CALL == 13
int Probe() { return std::printf("%d\n", 1); }
#else
// What game code does use: a member called open, formatting into a buffer,
// the standard algorithms (std::remove among them), the seedable engines.
struct Files {
    int open = 0;
};
int Probe() {
    Files files;
    char text[16];
    std::snprintf(text, sizeof text, "%d", files.open);
    std::vector<int> v{1, 2, 1};
    v.erase(std::remove(v.begin(), v.end(), 1), v.end());
    std::mt19937 engine(1);
    auto clean = std::make_unique<std::string>(text);
    return static_cast<int>(v.size() + clean->size() + std::strlen(text) + engine() % 2);
}
#endif
