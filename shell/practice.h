// SPDX-License-Identifier: GPL-3.0-or-later
// Practice: a game started from any stage and lap with a chosen difficulty,
// shield and shot mode. It plays on as a game does, raises no high score,
// shows its word in the score line and is recorded apart; it ends back at
// the title.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

struct PracticeChoice {
    int16_t stage = 1;        // 1..6
    int16_t lap = 1;          // 1..5 (lap 2 on has the explosions firing back)
    int16_t difficulty = 1;   // 0 EASY, 1 NORMAL, 2 HARD
    int16_t shield = 100;     // 1..100
    bool manualShot = false;
    bool operator==(const PracticeChoice&) const = default;
};

inline constexpr int16_t kPracticeLaps = 5;

// Stage 1, lap 1, a full shield, with the difficulty and shot mode the menus hold.
PracticeChoice PracticeChoiceNow();
// Each value held to its range.
PracticeChoice Held(const PracticeChoice& c);
// Starts a practice game as the Start command starts a game (between two
// frames): the difficulty and shot mode become the menus' checks. Returns
// false, and nothing changes, while a game or a replay is being played
// (Start is greyed out then); false too when the stage's script is missing
// (the game is then back at the title, as after Start).
bool StartPractice(const PracticeChoice& choice);

// Where a game starting now is recorded, given the replay folder: practice
// games in a folder of their own inside it ("practice"), kept and pruned
// there, so they never crowd out the games played for the record.
std::string ReplayFolderForGame(const std::string& replayFolder);

} // namespace kv
