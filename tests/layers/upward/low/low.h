// SPDX-License-Identifier: GPL-3.0-or-later
// A low layer's file that reaches up: the check must refuse it.
#include "high/high.h"
