// The picture table: every sheet and screen picture, by its window name.
#pragma once
#include "render/surface.h"

namespace kv {

extern Picture chrMychr, chrBomb, picMeterBar, picMeterWaku, chrMytama, chrStar;
extern Picture chrEnemy[30];
extern Picture chrBoss[6];
extern Picture chrEntama[5];
extern Picture chrHibana, picTitle, picOrlen, picStage, picNumber, picReady, picClear,
    picPaused, picWarn, picOver, picCongratu, picEnd1, picEnd2, picEnd3, picSplash;

// One row of the picture table. A sheet with a mask row holds frames of
// frameW x frameH side by side in its upper half and their masks below;
// frameW 0 means the frame width is the enemy kind's own.
struct PictureEntry {
    const char* name;    // the window name, also the built-in picture's name
    Picture* pic;
    int bitmap;          // resource number, 0 for pictures stored with the window
    int16_t w, h;
    int16_t frames, frameW, frameH;
    bool masked;
};
const PictureEntry* PictureTable(int& count);
const PictureEntry* FindPictureEntry(const char* name);

// Loads every picture from the pictures built into the program; a picture
// that is not built in is left blank (black) at its table size; one of
// another size than the table's stops the program with a message.
void LoadPictures();

} // namespace kv
