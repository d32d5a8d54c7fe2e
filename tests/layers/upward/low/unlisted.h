// SPDX-License-Identifier: GPL-3.0-or-later
// A low file that no library lists, reaching outside the layers.
#include "other/thing.h"
