// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>
#include "synth.h"
namespace sfx {
// Effects 1000..1009 in order.
std::vector<Effect> AllEffects();
}
