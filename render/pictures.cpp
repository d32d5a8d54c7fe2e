// Placeholder picture table: the pictures exist but are empty.
#include "render/pictures.h"

namespace kv {
Picture chrMychr, chrBomb, picMeterBar, picMeterWaku, chrMytama, chrStar;
Picture chrEnemy[30];
Picture chrBoss[6];
Picture chrEntama[5];
Picture chrHibana, picTitle, picOrlen, picStage, picNumber, picReady, picClear,
    picPaused, picWarn, picOver, picCongratu, picEnd1, picEnd2, picEnd3, picSplash;
void LoadPictures() {}
} // namespace kv
