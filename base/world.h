// SPDX-License-Identifier: GPL-3.0-or-later
// The whole per-game state, one instance for the life of the program.
// Every subsystem reads and writes these fields directly; there is one thread.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

enum GameModeValue : int16_t { Title = 0, StageIntro = 1, Play = 2, StageResults = 3, FinalBlast = 4, Ending = 5 };

// A player shot: top-left corner and step per frame, in pixels.
struct Mytama { int16_t X = 0, Y = 0, DX = 0, DY = 0; };           // free: Y = -16

struct Enemy {                                                      // free: Life = 0
    int16_t X = 0, Y = 0;     // top-left corner, playfield pixels
    int16_t W = 0, H = 0;     // hit box and frame size, pixels; W 0 cannot be shot
    int16_t Life = 0;         // hit points left; 0 is a free slot
    int16_t Kind = 0;         // 0..29 ordinary kinds, 128..133 bosses
    int16_t Work[8] = {0, 0, 0, 0, 0, 0, 0, 0};   // the kind's own state words (its header names them)
};

// Script repeat slots hold a line of at most this many characters (a longer
// line is cut when it is read, so a slot never holds more).
inline constexpr int kScriptLineMax = 255;
struct SetnSlot {                                                   // free: Text empty
    char Text[kScriptLineMax + 1] = {0};   // the "setn" line to repeat
    int16_t Count = 0;                     // repeats still to come
    int16_t Delay = 0;                     // frames between two repeats
};

// An enemy bullet (also the final blast's debris and the ending's sparks).
struct Entama {                                                     // free: Frame = -1
    int32_t X = 0, Y = 0, DX = 0, DY = 0;                           // pixels x 10000
    int16_t Frame = 0;        // animation frame 0..3; -1 is a free record
    int16_t Sheet = 0;        // which chrEntama sheet, 0..4
    int16_t W = 0, H = 0;     // frame size of that sheet, pixels
};

struct Laser {                                                      // idle: State = 0
    int16_t State = 0;                          // 0 idle; 1 and up in flight (an aim-once laser counts its frames)
    int16_t TrailX[6] = {0, 0, 0, 0, 0, 0};     // the last six head positions, pixels
    int16_t TrailY[6] = {0, 0, 0, 0, 0, 0};
    float X = 0, Y = 0, VX = 0, VY = 0;         // head and its step per frame, pixels
};

// An explosion: top-left corner in pixels and its frame, 0..7 small (below 0
// not yet shown), 128..143 the big one enlarged threefold.
struct Bomb { int16_t X = 0, Y = 0, Frame = 0; };                   // idle: Frame = 9
struct Dot { int16_t X = 0, Y = 0, VX = 0, VY = 0, Life = 0; };     // tenths of a pixel; free: Life = 0
struct Star { int16_t X = 0, Y = 0; };                              // a background star, pixels

// The frame loop's variables that outlive one frame.
struct FrameStaticsBlock {
    int32_t HitRatio = 0;      // kills per hundred spawns of the stage just cleared
    int32_t ShieldBonus = 0;   // points for the shield left at the stage's end
    int32_t ShotBonus = 0;     // points for the hit ratio of the stage just cleared
    int16_t TitleY = 0;        // y of the title logo, and of the game-over score table
};

struct World {
    int16_t FpsFrames = 0;    // frames since the frames-per-second caption was last updated
    int16_t SoundOn = 0;      // -1 / 0: copy of the sound-effects menu check
    int16_t StageNo = 0;      // 0 before the first game, 1..6 in a stage, 7 for the final blast and ending
    int32_t Score = 0;        // points of the running (or last) game
    int16_t SpawnCount = 0;   // enemies spawned this stage, kind 14 not counted
    int16_t KillCount = 0;    // enemies shot down this stage
    int16_t GameMode = 0;     // a GameModeValue: what the frame loop does
    int16_t WarnTimer = 0;    // 40..1 boss warning, 0 idle, -1..-51 from the boss's fall to the results
    int16_t ModeTimer = 0;    // frames in the current mode; -300..-1 the game-over display
    int16_t ScriptFile = 0;   // file number of the open stage script
    int16_t WaitTimer = 0;    // frames before the stage script reads on
    int16_t MyX = 0;          // left edge of the 32 x 32 ship, 0..301
    int16_t MyY = 0;          // top edge of the ship, 0..429
    int16_t MyBank = 0;       // banking 0..12 (6 level) that picks the ship's frame
    int16_t Shield = 0;       // shield energy, 100 full; below 0 on the killing hit
    int16_t MyHit = 0;        // > 0 hit-flash countdown, 0 normal, < 0 dying countdown
    Mytama Mytamas[21];       // the player's shots
    int16_t ShotWait = 0;     // frames before the next volley
    int16_t FocusTimer = 0;   // volleys left in narrow auto-fire after hitting a tough enemy
    Enemy Enemies[32];        // the enemy table: enemies, bosses and boss parts
    Enemy CurEnemy;           // the table's working copy of the slot being run
    SetnSlot SetnSlots[4];    // the stage script's repeat slots
    int16_t BossSlot = 0;     // enemy slot of this stage's boss; -1 none yet
    int16_t BossLife = 0;     // the boss's life at its spawn: the boss meter's full scale
    Entama Entamas[80];       // enemy bullets (also debris and sparks of the last screens)
    int16_t EasySkip = 0;     // 0 / 1, flips at each bullet request; EASY drops every other one
    int16_t LoopCount = 0;    // passes through all six stages in this game: 0, 1, 2, 3, 5
    Laser Lasers[8];          // the lasers
    Bomb Bombs[32];           // explosions, a ring
    int16_t BombNext = 0;     // next write index of Bombs, 0..31
    Dot Dots[48];             // sparks
    int16_t DotNext = 0;      // next write index of Dots, 0..47
    Star Stars[20];           // background stars
    int16_t ScrollSpeed = 0;  // extra downward drift of stars and explosions, pixels a frame (3, 8, -1, -6)
    FrameStaticsBlock FrameStatics;   // the frame loop's lasting variables
};

// Program-wide settings and records; they outlive games and are kept in the
// settings file. Check-box settings are 1 or 0.
struct Settings {
    int16_t flgJoystick = 0;
    int16_t spflgEt = 0, spflgMt = 0, spflgBm = 0, spflgEn = 0;
    int16_t dsflgDots = 0, dsflgStar = 0;
    int16_t scrStars = 0;
    int16_t flgDigest = 0;
    int16_t DigestStage = 0;
    int32_t HiScoreEasy = 0, HiScoreNormal = 0, HiScoreHard = 0;
    int32_t JoyLeftX = 0, JoyUpY = 0, JoyRightX = 0, JoyDownY = 0;
};

extern World world;
extern Settings settings;

// Puts the per-stage state back to its start values.
void ResetWorld();
// The main window's resize event: re-seeds the stars and sets ScrollSpeed.
void Form_Resize();

// Puts every global of the game back to its program-start value: World,
// settings and the score line, the program state (base/program_state.h), the
// kinds' own behaviours and the surfaces' drawing state; used by tests and the
// runner.
void ResetProgramState();

} // namespace kv
