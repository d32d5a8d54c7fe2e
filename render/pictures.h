// The picture table: every sheet and screen picture, by its window name.
#pragma once
#include "render/picture_table.h"
#include "render/surface.h"

namespace kv {

extern Picture chrMychr, chrBomb, picMeterBar, picMeterWaku, chrMytama, chrStar;
extern Picture chrEnemy[30];
extern Picture chrBoss[6];
extern Picture chrEntama[5];
extern Picture chrHibana, picTitle, picOrlen, picStage, picNumber, picReady, picClear,
    picPaused, picWarn, picOver, picCongratu, picEnd1, picEnd2, picEnd3, picSplash;

// One row of the picture table (render/picture_table.h) with the picture it fills.
struct PictureEntry : PictureSpec {
    Picture* pic;
};
const PictureEntry* PictureTable(int& count);
const PictureEntry* FindPictureEntry(const char* name);

// Loads every picture from the pictures built into the program; a picture
// that is not built in is left blank (black) at its table size; one of
// another size than the table's stops the program with a message.
void LoadPictures();

} // namespace kv
