// SPDX-License-Identifier: GPL-3.0-or-later
// The replay file: plain text, one record a line (see docs/replay-format.md).
// A header says how the game started, the body what the player did and what
// the game's state was every so often, a footer how the game ended.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/menu.h"

namespace kv {

// Version 2 added the stage scripts a game was played with; version 1 files
// (which have none) are read as ever. Version 3 adds the practice line and
// is written for practice games only: every other game is written as
// version 2, which every reader since 2 plays.
inline constexpr int kReplayVersion = 3;           // the newest this game reads
inline constexpr int kReplayVersionGame = 2;       // what a game that is not practice writes
inline constexpr int kReplayVersionPractice = 3;
inline constexpr int kReplaySumEvery = 100;   // frames between checksum lines

// Every setting that changes the course of play.
struct ReplaySettings {
    int16_t difficulty = 1;      // 0 EASY, 1 NORMAL, 2 HARD
    bool manualShot = false;
    int16_t digestStage = 0;     // 0 none, else 1..6
    int16_t dsflgStar = 1, scrStars = 19, dsflgDots = 1;
    bool god = false;            // the runner's test option: the shield held at 100
};

// A stage script as a game found it: its bare file name and a hash of its bytes.
struct ReplayScript {
    std::string name;
    uint64_t hash = 0;
};

// Version 3: a practice game's start (stage 1..6, lap 1..5, shield 1..100).
struct ReplayPractice {
    bool on = false;
    int16_t stage = 1, lap = 1, shield = 100;
};

struct ReplayHeader {
    int version = kReplayVersionGame;   // as read; what FormatReplayHeader writes
    std::string game;
    uint64_t seed = 0, draws = 0;
    ReplaySettings play;
    std::vector<std::pair<std::string, std::string>> world;   // NAME VALUE of the fields not zero
    // Version 2: where the stages came from ("game", "user" for the player's
    // stage folder, "quick" for one script played at once; "" in version 1)
    // and every stage script there was at the Start.
    std::string stages;
    std::vector<ReplayScript> scripts;
    ReplayPractice practice;
};

struct ReplayEvent {
    enum Type { Input, Menu, Box, Set, Sum } type = Input;
    int32_t frame = 0;
    int16_t dx = 0, dy = 0, b1 = 0, b2 = 0;   // Input
    Mnu menu = Mnu::Start;                    // Menu
    int answer = 0;                           // Box
    int16_t dsflgStar = 0, scrStars = 0, dsflgDots = 0;   // Set
    uint64_t sum = 0;                         // Sum
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;   // frames never decrease
    bool hasFooter = false;            // false: the game was cut short (crash, kill)
    int32_t lastFrame = 0;             // footer: frames played
    int32_t score = 0;                 // footer: final score
    uint64_t finalSum = 0;             // footer: checksum after the last frame
    int16_t stageReached = 0;          // footer: the stage the game ended in (7 the ending); 0 not recorded
};

// Reads a whole file. On failure returns false and error names the line:
// "line 7: ...". An unfinished last line of a file without footer (cut
// while it was written) is left out.
bool ParseReplay(std::string_view text, Replay& out, std::string& error);

// The header text, ending with the "play" line.
std::string FormatReplayHeader(const ReplayHeader& h);
// One body or footer line, '\n' included, into buf (at least 64 bytes);
// returns its length. No allocation.
size_t FormatReplayEvent(char* buf, size_t size, const ReplayEvent& e);
// stage: the stage the game ended in, 1..7 (0: left out, as older files have it).
size_t FormatReplayFooter(char* buf, size_t size, int32_t frames, int32_t score, uint64_t sum, int16_t stage = 0);

const char* DifficultyName(int16_t difficulty);   // "EASY", "NORMAL", "HARD"

} // namespace kv
