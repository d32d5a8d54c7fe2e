// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/practice_pace.h"

#include "base/seam/platform.h"

namespace kv {

// Maps each pace to the frame loop's wait, to its neighbour for the slow and fast keys, and to its
// label. The functions keep no state: the caller holds the current pace and stores the one
// returned. Slower paces multiply the designed period and faster ones divide it in whole
// milliseconds, dropping any remainder.
uint32_t PeriodOf(Pace p) {
    constexpr uint32_t designed = Platform::kDesignedFramePeriod;
    switch (p) {
    case Pace::Quarter: return designed * 4;
    case Pace::Half: return designed * 2;
    case Pace::Normal: return designed;
    case Pace::Double: return designed / 2;
    case Pace::Quadruple: return designed / 4;
    case Pace::Unlimited: return 0;
    }
    // Reached only by a value outside the enumerators, which then runs at normal speed.
    return designed;
}

Pace NextSlower(Pace p) {
    switch (p) {
    case Pace::Normal: return Pace::Half;
    case Pace::Half: return Pace::Quarter;
    case Pace::Quarter: return Pace::Normal;
    default: return Pace::Half;
    }
}

Pace NextFaster(Pace p) {
    switch (p) {
    case Pace::Normal: return Pace::Double;
    case Pace::Double: return Pace::Quadruple;
    case Pace::Quadruple: return Pace::Unlimited;
    case Pace::Unlimited: return Pace::Normal;
    default: return Pace::Double;
    }
}

QString PaceName(Pace p) {
    switch (p) {
    case Pace::Quarter: return "x1/4";
    case Pace::Half: return "x1/2";
    case Pace::Normal: return "x1";
    case Pace::Double: return "x2";
    case Pace::Quadruple: return "x4";
    case Pace::Unlimited: return "MAX";
    }
    return "x1";
}

} // namespace kv
