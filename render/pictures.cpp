// The picture table: every sheet and screen picture with its size and layout,
// filled at start-up from the pictures built into the program.
#include "render/pictures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/embedded.h"

namespace kv {

Picture chrMychr, chrBomb, picMeterBar, picMeterWaku, chrMytama, chrStar;
Picture chrEnemy[30];
Picture chrBoss[6];
Picture chrEntama[5];
Picture chrHibana, picTitle, picOrlen, picStage, picNumber, picReady, picClear,
    picPaused, picWarn, picOver, picCongratu, picEnd1, picEnd2, picEnd3, picSplash;

namespace {

// Frames of 0 x h: the frame width is the enemy kind's own (its catalogue entry).
constexpr PictureEntry Sheet(const char* name, Picture* pic, int bitmap, int w, int h, int frames, int fw, int fh) {
    return {name, pic, bitmap, static_cast<int16_t>(w), static_cast<int16_t>(h), static_cast<int16_t>(frames),
            static_cast<int16_t>(fw), static_cast<int16_t>(fh), true};
}
constexpr PictureEntry Plain(const char* name, Picture* pic, int bitmap, int w, int h, int frames = 1, int fw = 0, int fh = 0) {
    return {name, pic, bitmap, static_cast<int16_t>(w), static_cast<int16_t>(h), static_cast<int16_t>(frames),
            static_cast<int16_t>(fw ? fw : w), static_cast<int16_t>(fh ? fh : h), false};
}
constexpr PictureEntry Enemy(int k, int w, int h) {
    constexpr const char* names[30] = {
        "chrEnemy0", "chrEnemy1", "chrEnemy2", "chrEnemy3", "chrEnemy4", "chrEnemy5", "chrEnemy6", "chrEnemy7",
        "chrEnemy8", "chrEnemy9", "chrEnemy10", "chrEnemy11", "chrEnemy12", "chrEnemy13", "chrEnemy14",
        "chrEnemy15", "chrEnemy16", "chrEnemy17", "chrEnemy18", "chrEnemy19", "chrEnemy20", "chrEnemy21",
        "chrEnemy22", "chrEnemy23", "chrEnemy24", "chrEnemy25", "chrEnemy26", "chrEnemy27", "chrEnemy28",
        "chrEnemy29"};
    // Kind 14 and kind 27 (the gate) are each one opaque picture, no mask row.
    if (k == 14 || k == 27) return Plain(names[k], &chrEnemy[k], 200 + k, w, h, 1, w, h);
    return Sheet(names[k], &chrEnemy[k], 200 + k, w, h, 0, 0, h / 2);
}
constexpr PictureEntry Boss(int k, int w, int h) {
    constexpr const char* names[6] = {"chrBoss0", "chrBoss1", "chrBoss2", "chrBoss3", "chrBoss4", "chrBoss5"};
    return Sheet(names[k], &chrBoss[k], 300 + k, w, h, 0, 0, h / 2);
}

// Built-in bitmaps first, in the order start-up loads them, then the
// pictures stored with the main window (bitmap 0).
const PictureEntry kTable[] = {
    Enemy(0, 256, 64), Enemy(1, 288, 64), Enemy(2, 256, 96), Enemy(3, 448, 140), Enemy(4, 128, 146),
    Enemy(5, 384, 184), Enemy(6, 512, 64), Enemy(7, 128, 284), Enemy(8, 256, 64), Enemy(9, 320, 94),
    Enemy(10, 144, 272), Enemy(11, 192, 100), Enemy(12, 144, 366), Enemy(13, 512, 64), Enemy(14, 220, 602),
    Enemy(15, 256, 64), Enemy(16, 32, 112), Enemy(17, 104, 366), Enemy(18, 512, 128), Enemy(19, 172, 258),
    Enemy(20, 448, 132), Enemy(21, 256, 64), Enemy(22, 280, 78), Enemy(23, 72, 154), Enemy(24, 112, 186),
    Enemy(25, 40, 124), Enemy(26, 768, 110), Enemy(27, 333, 185), Enemy(28, 256, 88), Enemy(29, 172, 296),
    Boss(0, 176, 320), Boss(1, 160, 464), Boss(2, 200, 424), Boss(3, 256, 342), Boss(4, 256, 400),
    Boss(5, 160, 320),
    Sheet("chrMychr", &chrMychr, 101, 160, 64, 5, 32, 32),
    Sheet("chrBomb", &chrBomb, 102, 384, 96, 8, 48, 48),
    Plain("picMeterBar", &picMeterBar, 103, 120, 12),
    Plain("picMeterWaku", &picMeterWaku, 104, 128, 20),
    Sheet("chrMytama", &chrMytama, 105, 8, 32, 1, 8, 16),
    Plain("chrStar", &chrStar, 106, 2, 8, 1, 1, 8),   // only the left column is drawn

    Sheet("chrEntama0", &chrEntama[0], 0, 32, 16, 4, 8, 8),
    Sheet("chrEntama1", &chrEntama[1], 0, 48, 24, 4, 12, 12),
    Sheet("chrEntama2", &chrEntama[2], 0, 64, 96, 4, 16, 48),
    Sheet("chrEntama3", &chrEntama[3], 0, 64, 32, 4, 16, 16),
    Sheet("chrEntama4", &chrEntama[4], 0, 96, 48, 4, 24, 24),
    Sheet("chrHibana", &chrHibana, 0, 192, 48, 8, 24, 24),
    Plain("picTitle", &picTitle, 0, 256, 128),
    Plain("picOrlen", &picOrlen, 0, 174, 32, 1, 172, 32),   // drawn from its left 172 x 32
    Plain("picStage", &picStage, 0, 115, 32),
    Plain("picNumber", &picNumber, 0, 192, 48, 6, 32, 48),  // digits 1 to 6
    Plain("picReady", &picReady, 0, 96, 32),
    Plain("picClear", &picClear, 0, 188, 48),
    Plain("picPaused", &picPaused, 0, 85, 24),
    Plain("picWarn", &picWarn, 0, 160, 45),
    Plain("picOver", &picOver, 0, 128, 64),
    Plain("picCongratu", &picCongratu, 0, 190, 32),
    Plain("picEnd1", &picEnd1, 0, 360, 160),
    Sheet("picEnd2", &picEnd2, 0, 150, 144, 1, 150, 72),
    Plain("picEnd3", &picEnd3, 0, 160, 144, 1, 160, 72),    // drawn from its upper 160 x 72
    Plain("picSplash", &picSplash, 0, 256, 128),            // the start-up splash window
};

} // namespace

const PictureEntry* PictureTable(int& count) {
    count = static_cast<int>(sizeof kTable / sizeof kTable[0]);
    return kTable;
}

const PictureEntry* FindPictureEntry(const char* name) {
    for (const PictureEntry& p : kTable)
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

void LoadPictures() {
    for (const PictureEntry& entry : kTable) {
        const EmbeddedPicture* e = FindEmbeddedPicture(entry.name);
        if (!e) {
            entry.pic->Resize(entry.w, entry.h, 0);
            continue;
        }
        // A built-in bitmap of another size is a broken build: the sheet
        // layouts would cut the wrong frames, so refuse to run at all.
        if (e->w != entry.w || e->h != entry.h || !e->px) {
            std::fprintf(stderr, "built-in picture %s is %d x %d, the table needs %d x %d\n", entry.name, e->w, e->h,
                         entry.w, entry.h);
            std::abort();
        }
        entry.pic->Resize(entry.w, entry.h);
        std::memcpy(entry.pic->px.data(), e->px, entry.pic->px.size());
    }
}

} // namespace kv
