// SPDX-License-Identifier: GPL-3.0-or-later
// The picture table: every built-in picture with its size, its sheet layout
// and whether it has a mask row. The game loads by it, the art generator
// paints and checks by it, and the art test checks the built pictures by it.
// Plain data only, so the art generator can include it without the game.
#pragma once
#include <cstdint>

#include "base/arith.h"

namespace kv {

// Every picture the game draws, in the order of the picture table below:
// the built-in bitmaps in the order start-up loads them, then the pictures
// stored with the main window. Named by their window names.
enum class PicId : int16_t {
    chrEnemy0 = 0,   // chrEnemy(k) is EnemySheet(k)
    chrBoss0 = 30,   // chrBoss(k) is BossSheet(k)
    chrMychr = 36, chrBomb, picMeterBar, picMeterWaku, chrMytama, chrStar,
    chrEntama0,      // chrEntama(k) is EntamaSheet(k)
    chrHibana = 47, picTitle, picOrlen, picStage, picNumber, picReady, picClear, picPaused, picWarn, picOver,
    picCongratu, picEnd1, picEnd2, picEnd3, picSplash,
    Count
};
inline constexpr int kPictureCount = static_cast<int>(PicId::Count);
constexpr PicId EnemySheet(int k) { return static_cast<PicId>(static_cast<int>(PicId::chrEnemy0) + k); }
constexpr PicId BossSheet(int k) { return static_cast<PicId>(static_cast<int>(PicId::chrBoss0) + k); }
constexpr PicId EntamaSheet(int k) { return static_cast<PicId>(static_cast<int>(PicId::chrEntama0) + k); }

// A sheet with a mask row (masked) holds frames of frameW x frameH side by
// side in its upper half and their masks below. A plain picture has no mask
// row and is drawn as it is; frames and frameW x frameH say how it is cut
// when it is drawn in parts. An enemy's or boss's frame is the one its kind
// draws (its catalogue row holds the same size).
struct PictureSpec {
    PicId id;
    const char* name;    // the window name, also the built-in picture's name
    int bitmap;          // resource number, 0 for pictures stored with the window
    int16_t w, h;
    int16_t frames, frameW, frameH;
    bool masked;
};

namespace picture_table {

constexpr PictureSpec Sheet(PicId id, const char* name, int bitmap, int w, int h, int frames, int fw, int fh) {
    return {id, name, bitmap, Wrap16(w), Wrap16(h), Wrap16(frames), Wrap16(fw), Wrap16(fh), true};
}
constexpr PictureSpec Plain(PicId id, const char* name, int bitmap, int w, int h, int frames = 1, int fw = 0,
                            int fh = 0) {
    return {id, name, bitmap, Wrap16(w), Wrap16(h), Wrap16(frames), Wrap16(fw ? fw : w), Wrap16(fh ? fh : h), false};
}
constexpr const char* kEnemyNames[30] = {
    "chrEnemy0", "chrEnemy1", "chrEnemy2", "chrEnemy3", "chrEnemy4", "chrEnemy5", "chrEnemy6", "chrEnemy7",
    "chrEnemy8", "chrEnemy9", "chrEnemy10", "chrEnemy11", "chrEnemy12", "chrEnemy13", "chrEnemy14",
    "chrEnemy15", "chrEnemy16", "chrEnemy17", "chrEnemy18", "chrEnemy19", "chrEnemy20", "chrEnemy21",
    "chrEnemy22", "chrEnemy23", "chrEnemy24", "chrEnemy25", "chrEnemy26", "chrEnemy27", "chrEnemy28",
    "chrEnemy29"};
constexpr const char* kBossNames[6] = {"chrBoss0", "chrBoss1", "chrBoss2", "chrBoss3", "chrBoss4", "chrBoss5"};
// Kind k's sheet of frames frames of fw x fh.
constexpr PictureSpec Enemy(int k, int w, int h, int frames, int fw, int fh) {
    // Kind 14 and kind 27 (the gate) are each one opaque picture, no mask row.
    if (k == 14 || k == 27) return Plain(EnemySheet(k), kEnemyNames[k], 200 + k, w, h);
    return Sheet(EnemySheet(k), kEnemyNames[k], 200 + k, w, h, frames, fw, fh);
}
// Boss k's sheet: one frame of fw x fh, its mask below it.
constexpr PictureSpec Boss(int k, int w, int h, int fw, int fh) {
    return Sheet(BossSheet(k), kBossNames[k], 300 + k, w, h, 1, fw, fh);
}

} // namespace picture_table

inline constexpr PictureSpec kPictureTable[] = {
    picture_table::Enemy(0, 256, 64, 8, 32, 32), picture_table::Enemy(1, 288, 64, 9, 32, 32),
    picture_table::Enemy(2, 256, 96, 8, 32, 48), picture_table::Enemy(3, 448, 140, 8, 56, 70),
    picture_table::Enemy(4, 128, 146, 1, 128, 73), picture_table::Enemy(5, 384, 184, 8, 48, 92),
    picture_table::Enemy(6, 512, 64, 16, 32, 32), picture_table::Enemy(7, 128, 284, 1, 128, 142),
    picture_table::Enemy(8, 256, 64, 8, 32, 32), picture_table::Enemy(9, 320, 94, 8, 40, 47),
    picture_table::Enemy(10, 144, 272, 1, 144, 136), picture_table::Enemy(11, 192, 100, 8, 24, 50),
    picture_table::Enemy(12, 144, 366, 1, 144, 183), picture_table::Enemy(13, 512, 64, 16, 32, 32),
    picture_table::Enemy(14, 220, 602, 1, 220, 602), picture_table::Enemy(15, 256, 64, 8, 32, 32),
    picture_table::Enemy(16, 32, 112, 1, 32, 56), picture_table::Enemy(17, 104, 366, 2, 52, 183),
    picture_table::Enemy(18, 512, 128, 8, 64, 64), picture_table::Enemy(19, 172, 258, 1, 172, 129),
    picture_table::Enemy(20, 448, 132, 8, 56, 66), picture_table::Enemy(21, 256, 64, 8, 32, 32),
    picture_table::Enemy(22, 280, 78, 7, 40, 39), picture_table::Enemy(23, 72, 154, 1, 72, 77),
    picture_table::Enemy(24, 112, 186, 1, 112, 93), picture_table::Enemy(25, 40, 124, 1, 40, 62),
    picture_table::Enemy(26, 768, 110, 8, 96, 55), picture_table::Enemy(27, 333, 185, 1, 333, 185),
    picture_table::Enemy(28, 256, 88, 8, 32, 44), picture_table::Enemy(29, 172, 296, 1, 172, 148),
    picture_table::Boss(0, 176, 320, 176, 160), picture_table::Boss(1, 160, 464, 160, 232),
    picture_table::Boss(2, 200, 424, 200, 212), picture_table::Boss(3, 256, 342, 256, 171),
    picture_table::Boss(4, 256, 400, 256, 200), picture_table::Boss(5, 160, 320, 160, 160),
    picture_table::Sheet(PicId::chrMychr, "chrMychr", 101, 160, 64, 5, 32, 32),
    picture_table::Sheet(PicId::chrBomb, "chrBomb", 102, 384, 96, 8, 48, 48),
    picture_table::Plain(PicId::picMeterBar, "picMeterBar", 103, 120, 12),
    picture_table::Plain(PicId::picMeterWaku, "picMeterWaku", 104, 128, 20),
    picture_table::Sheet(PicId::chrMytama, "chrMytama", 105, 8, 32, 1, 8, 16),
    picture_table::Plain(PicId::chrStar, "chrStar", 106, 2, 8, 1, 1, 8),   // only the left column is drawn

    picture_table::Sheet(EntamaSheet(0), "chrEntama0", 0, 32, 16, 4, 8, 8),
    picture_table::Sheet(EntamaSheet(1), "chrEntama1", 0, 48, 24, 4, 12, 12),
    picture_table::Sheet(EntamaSheet(2), "chrEntama2", 0, 64, 96, 4, 16, 48),
    picture_table::Sheet(EntamaSheet(3), "chrEntama3", 0, 64, 32, 4, 16, 16),
    picture_table::Sheet(EntamaSheet(4), "chrEntama4", 0, 96, 48, 4, 24, 24),
    picture_table::Sheet(PicId::chrHibana, "chrHibana", 0, 192, 48, 8, 24, 24),
    picture_table::Plain(PicId::picTitle, "picTitle", 0, 256, 128),
    picture_table::Plain(PicId::picOrlen, "picOrlen", 0, 174, 32, 1, 172, 32),   // drawn from its left 172 x 32
    picture_table::Plain(PicId::picStage, "picStage", 0, 115, 32),
    picture_table::Plain(PicId::picNumber, "picNumber", 0, 192, 48, 6, 32, 48),  // digits 1 to 6
    picture_table::Plain(PicId::picReady, "picReady", 0, 96, 32),
    picture_table::Plain(PicId::picClear, "picClear", 0, 188, 48),
    picture_table::Plain(PicId::picPaused, "picPaused", 0, 85, 24),
    picture_table::Plain(PicId::picWarn, "picWarn", 0, 160, 45),
    picture_table::Plain(PicId::picOver, "picOver", 0, 128, 64),
    picture_table::Plain(PicId::picCongratu, "picCongratu", 0, 190, 32),
    picture_table::Plain(PicId::picEnd1, "picEnd1", 0, 360, 160),
    picture_table::Sheet(PicId::picEnd2, "picEnd2", 0, 150, 144, 1, 150, 72),
    picture_table::Plain(PicId::picEnd3, "picEnd3", 0, 160, 144, 1, 160, 72),    // drawn from its upper 160 x 72
    picture_table::Plain(PicId::picSplash, "picSplash", 0, 256, 128),            // the start-up splash window
};

// The table holds every picture once, each row at its PicId.
constexpr bool RowsInIdOrder() {
    if (static_cast<int>(sizeof kPictureTable / sizeof kPictureTable[0]) != kPictureCount) return false;
    for (int i = 0; i < kPictureCount; ++i)
        if (static_cast<int>(kPictureTable[i].id) != i) return false;
    return true;
}
static_assert(RowsInIdOrder(), "a picture table row out of its PicId's place");

// The row of a picture.
constexpr const PictureSpec& PictureRow(PicId id) { return kPictureTable[static_cast<int>(id)]; }

} // namespace kv
