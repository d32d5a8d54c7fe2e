// The picture table: every built-in picture with its size, its sheet layout
// and whether it has a mask row. The game loads by it, the art generator
// paints and checks by it, and the art test checks the built pictures by it.
// Plain data only, so the art generator can include it without the game.
#pragma once
#include <cstdint>

#include "core/arith.h"

namespace kv {

// A sheet with a mask row (masked) holds frames of frameW x frameH side by
// side in its upper half and their masks below; an enemy sheet's frameW and
// frames are 0: its frame size is the kind's own (its catalogue entry), and a
// boss sheet's likewise. A plain picture has no mask row and is drawn as it is.
struct PictureSpec {
    const char* name;    // the window name, also the built-in picture's name
    int bitmap;          // resource number, 0 for pictures stored with the window
    int16_t w, h;
    int16_t frames, frameW, frameH;
    bool masked;
};

namespace picture_table {

constexpr PictureSpec Sheet(const char* name, int bitmap, int w, int h, int frames, int fw, int fh) {
    return {name, bitmap, Wrap16(w), Wrap16(h), Wrap16(frames),
            Wrap16(fw), Wrap16(fh), true};
}
constexpr PictureSpec Plain(const char* name, int bitmap, int w, int h, int frames = 1, int fw = 0, int fh = 0) {
    return {name, bitmap, Wrap16(w), Wrap16(h), Wrap16(frames),
            Wrap16(fw ? fw : w), Wrap16(fh ? fh : h), false};
}
constexpr const char* kEnemyNames[30] = {
    "chrEnemy0", "chrEnemy1", "chrEnemy2", "chrEnemy3", "chrEnemy4", "chrEnemy5", "chrEnemy6", "chrEnemy7",
    "chrEnemy8", "chrEnemy9", "chrEnemy10", "chrEnemy11", "chrEnemy12", "chrEnemy13", "chrEnemy14",
    "chrEnemy15", "chrEnemy16", "chrEnemy17", "chrEnemy18", "chrEnemy19", "chrEnemy20", "chrEnemy21",
    "chrEnemy22", "chrEnemy23", "chrEnemy24", "chrEnemy25", "chrEnemy26", "chrEnemy27", "chrEnemy28",
    "chrEnemy29"};
constexpr const char* kBossNames[6] = {"chrBoss0", "chrBoss1", "chrBoss2", "chrBoss3", "chrBoss4", "chrBoss5"};
constexpr PictureSpec Enemy(int k, int w, int h) {
    // Kind 14 and kind 27 (the gate) are each one opaque picture, no mask row.
    if (k == 14 || k == 27) return Plain(kEnemyNames[k], 200 + k, w, h, 1, w, h);
    return Sheet(kEnemyNames[k], 200 + k, w, h, 0, 0, h / 2);
}
constexpr PictureSpec Boss(int k, int w, int h) { return Sheet(kBossNames[k], 300 + k, w, h, 0, 0, h / 2); }

} // namespace picture_table

// Built-in bitmaps first, in the order start-up loads them, then the
// pictures stored with the main window (bitmap 0).
inline constexpr PictureSpec kPictureTable[] = {
    picture_table::Enemy(0, 256, 64), picture_table::Enemy(1, 288, 64), picture_table::Enemy(2, 256, 96),
    picture_table::Enemy(3, 448, 140), picture_table::Enemy(4, 128, 146), picture_table::Enemy(5, 384, 184),
    picture_table::Enemy(6, 512, 64), picture_table::Enemy(7, 128, 284), picture_table::Enemy(8, 256, 64),
    picture_table::Enemy(9, 320, 94), picture_table::Enemy(10, 144, 272), picture_table::Enemy(11, 192, 100),
    picture_table::Enemy(12, 144, 366), picture_table::Enemy(13, 512, 64), picture_table::Enemy(14, 220, 602),
    picture_table::Enemy(15, 256, 64), picture_table::Enemy(16, 32, 112), picture_table::Enemy(17, 104, 366),
    picture_table::Enemy(18, 512, 128), picture_table::Enemy(19, 172, 258), picture_table::Enemy(20, 448, 132),
    picture_table::Enemy(21, 256, 64), picture_table::Enemy(22, 280, 78), picture_table::Enemy(23, 72, 154),
    picture_table::Enemy(24, 112, 186), picture_table::Enemy(25, 40, 124), picture_table::Enemy(26, 768, 110),
    picture_table::Enemy(27, 333, 185), picture_table::Enemy(28, 256, 88), picture_table::Enemy(29, 172, 296),
    picture_table::Boss(0, 176, 320), picture_table::Boss(1, 160, 464), picture_table::Boss(2, 200, 424),
    picture_table::Boss(3, 256, 342), picture_table::Boss(4, 256, 400), picture_table::Boss(5, 160, 320),
    picture_table::Sheet("chrMychr", 101, 160, 64, 5, 32, 32),
    picture_table::Sheet("chrBomb", 102, 384, 96, 8, 48, 48),
    picture_table::Plain("picMeterBar", 103, 120, 12),
    picture_table::Plain("picMeterWaku", 104, 128, 20),
    picture_table::Sheet("chrMytama", 105, 8, 32, 1, 8, 16),
    picture_table::Plain("chrStar", 106, 2, 8, 1, 1, 8),   // only the left column is drawn

    picture_table::Sheet("chrEntama0", 0, 32, 16, 4, 8, 8),
    picture_table::Sheet("chrEntama1", 0, 48, 24, 4, 12, 12),
    picture_table::Sheet("chrEntama2", 0, 64, 96, 4, 16, 48),
    picture_table::Sheet("chrEntama3", 0, 64, 32, 4, 16, 16),
    picture_table::Sheet("chrEntama4", 0, 96, 48, 4, 24, 24),
    picture_table::Sheet("chrHibana", 0, 192, 48, 8, 24, 24),
    picture_table::Plain("picTitle", 0, 256, 128),
    picture_table::Plain("picOrlen", 0, 174, 32, 1, 172, 32),   // drawn from its left 172 x 32
    picture_table::Plain("picStage", 0, 115, 32),
    picture_table::Plain("picNumber", 0, 192, 48, 6, 32, 48),  // digits 1 to 6
    picture_table::Plain("picReady", 0, 96, 32),
    picture_table::Plain("picClear", 0, 188, 48),
    picture_table::Plain("picPaused", 0, 85, 24),
    picture_table::Plain("picWarn", 0, 160, 45),
    picture_table::Plain("picOver", 0, 128, 64),
    picture_table::Plain("picCongratu", 0, 190, 32),
    picture_table::Plain("picEnd1", 0, 360, 160),
    picture_table::Sheet("picEnd2", 0, 150, 144, 1, 150, 72),
    picture_table::Plain("picEnd3", 0, 160, 144, 1, 160, 72),    // drawn from its upper 160 x 72
    picture_table::Plain("picSplash", 0, 256, 128),            // the start-up splash window
};
inline constexpr int kPictureCount = static_cast<int>(sizeof kPictureTable / sizeof kPictureTable[0]);

} // namespace kv
