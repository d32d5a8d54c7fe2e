// SPDX-License-Identifier: GPL-3.0-or-later
// The higher layer.
#include "low/low.h"
