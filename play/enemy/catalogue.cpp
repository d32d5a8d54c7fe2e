// SPDX-License-Identifier: GPL-3.0-or-later
// A kind's catalogue row, from the lists of rows beside the kinds.
#include "play/enemy/catalogue.h"

#include "play/enemy/bosses/bosses.h"
#include "play/enemy/kinds/kinds.h"

namespace kv {

// The picture table keeps one sheet for each kind, in kind order.
static_assert(static_cast<int>(PicId::chrBoss0) - static_cast<int>(PicId::chrEnemy0) == kKindCount);
static_assert(static_cast<int>(PicId::chrMychr) - static_cast<int>(PicId::chrBoss0) == kBossCount);

const KindDef* KindOf(int kind) {
    if (kind >= 0 && kind < kKindCount) return kOrdinaryRows[kind];
    if (kind >= kFirstBoss && kind < kKindLimit) return kBossRows[kind - kFirstBoss];
    return nullptr;
}

} // namespace kv
