// The six bosses (each returns -1 and draws itself) and the last boss's core.
#pragma once
#include "enemy/bosses/boss128.h"
#include "enemy/bosses/boss129.h"
#include "enemy/bosses/boss130.h"
#include "enemy/bosses/boss131.h"
#include "enemy/bosses/boss132.h"
#include "enemy/bosses/boss133.h"
#include "enemy/bosses/boss_core.h"
