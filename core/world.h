// The whole per-game state, one instance for the life of the program.
// Every subsystem reads and writes these fields directly; there is one thread.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

enum GameModeValue : int16_t { Title = 0, StageIntro = 1, Play = 2, StageResults = 3, FinalBlast = 4, Ending = 5 };

struct Mytama { int16_t X = 0, Y = 0, DX = 0, DY = 0; };           // free: Y = -16

struct Enemy {                                                      // free: Life = 0
    int16_t X = 0, Y = 0, W = 0, H = 0, Life = 0, Kind = 0;
    int16_t Work[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// Script repeat slots hold a line of at most this many characters (a longer
// line is cut when it is read, so a slot never holds more).
inline constexpr int kScriptLineMax = 255;
struct SetnSlot {                                                   // free: Text empty
    char Text[kScriptLineMax + 1] = {0};
    int16_t Count = 0, Delay = 0;
};

struct Entama {                                                     // free: Frame = -1
    int32_t X = 0, Y = 0, DX = 0, DY = 0;                           // pixels x 10000
    int16_t Frame = 0, Sheet = 0, W = 0, H = 0;
};

struct Laser {                                                      // idle: State = 0
    int16_t State = 0;
    int16_t TrailX[6] = {0, 0, 0, 0, 0, 0};
    int16_t TrailY[6] = {0, 0, 0, 0, 0, 0};
    float X = 0, Y = 0, VX = 0, VY = 0;
};

struct Bomb { int16_t X = 0, Y = 0, Frame = 0; };                   // idle: Frame = 9
struct Dot { int16_t X = 0, Y = 0, VX = 0, VY = 0, Life = 0; };     // tenths of a pixel; free: Life = 0
struct Star { int16_t X = 0, Y = 0; };

struct FrameStaticsBlock {
    int32_t HitRatio = 0;
    int32_t ShieldBonus = 0;
    int32_t ShotBonus = 0;
    int16_t TitleY = 0;
};

struct World {
    int16_t FpsFrames = 0;
    int16_t SoundOn = 0;
    int16_t StageNo = 0;
    int32_t Score = 0;
    int16_t SpawnCount = 0;
    int16_t KillCount = 0;
    int16_t GameMode = 0;
    int16_t WarnTimer = 0;
    int16_t ModeTimer = 0;
    int16_t ScriptFile = 0;
    int16_t WaitTimer = 0;
    int16_t MyX = 0;
    int16_t MyY = 0;
    int16_t MyBank = 0;
    int16_t Shield = 0;
    int16_t MyHit = 0;
    Mytama Mytamas[21];
    int16_t ShotWait = 0;
    int16_t FocusTimer = 0;
    Enemy Enemies[32];
    Enemy CurEnemy;
    SetnSlot SetnSlots[4];
    int16_t BossSlot = 0;
    int16_t BossLife = 0;
    Entama Entamas[80];
    int16_t EasySkip = 0;
    int16_t LoopCount = 0;
    Laser Lasers[8];
    Bomb Bombs[32];
    int16_t BombNext = 0;
    Dot Dots[48];
    int16_t DotNext = 0;
    Star Stars[20];
    int16_t ScrollSpeed = 0;
    FrameStaticsBlock FrameStatics;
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
    std::string MusicFile;
};

extern World world;
extern Settings settings;

// Puts the per-stage state back to its start values.
void ResetWorld();
// The main window's resize event: re-seeds the stars and sets ScrollSpeed.
void Form_Resize();

// Puts every global of the game back to its program-start value: World,
// settings and the score line, the program state (core/program_state.h) and
// the surfaces' drawing state; used by tests and the runner.
void ResetProgramState();

} // namespace kv
