// SPDX-License-Identifier: GPL-3.0-or-later
// The test pilot of korvane-sim --autopilot and the benchmarks: fire held,
// steering under the nearest enemy that shots can wear down; dodges nothing.
#pragma once
#include "platform/headless/headless.h"

namespace kv {
// Sets this frame's keys on the headless platform from the World.
void Autopilot(HeadlessPlatform& p);
} // namespace kv
