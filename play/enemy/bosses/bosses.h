// SPDX-License-Identifier: GPL-3.0-or-later
// The six bosses (each returns -1 and draws itself), the list of their
// catalogue rows by kind, and the last boss's core.
#pragma once
#include <iterator>

#include "play/enemy/bosses/boss128.h"
#include "play/enemy/bosses/boss129.h"
#include "play/enemy/bosses/boss130.h"
#include "play/enemy/bosses/boss131.h"
#include "play/enemy/bosses/boss132.h"
#include "play/enemy/bosses/boss133.h"
#include "play/enemy/bosses/boss_core.h"

namespace kv {

inline constexpr const KindDef* kBossRows[] = {&boss128::kRow, &boss129::kRow, &boss130::kRow,
                                               &boss131::kRow, &boss132::kRow, &boss133::kRow};
static_assert(std::size(kBossRows) == kBossCount, "one row for each boss");

} // namespace kv
