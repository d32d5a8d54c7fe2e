// SPDX-License-Identifier: GPL-3.0-or-later
// The thirty ordinary kinds, each in its own namespace, and the list of
// their catalogue rows by kind.
#pragma once
#include <iterator>

#include "play/enemy/kinds/kind00.h"
#include "play/enemy/kinds/kind01.h"
#include "play/enemy/kinds/kind02.h"
#include "play/enemy/kinds/kind03.h"
#include "play/enemy/kinds/kind04.h"
#include "play/enemy/kinds/kind05.h"
#include "play/enemy/kinds/kind06.h"
#include "play/enemy/kinds/kind07.h"
#include "play/enemy/kinds/kind08.h"
#include "play/enemy/kinds/kind09.h"
#include "play/enemy/kinds/kind10.h"
#include "play/enemy/kinds/kind11.h"
#include "play/enemy/kinds/kind12.h"
#include "play/enemy/kinds/kind13.h"
#include "play/enemy/kinds/kind14.h"
#include "play/enemy/kinds/kind15.h"
#include "play/enemy/kinds/kind16.h"
#include "play/enemy/kinds/kind17.h"
#include "play/enemy/kinds/kind18.h"
#include "play/enemy/kinds/kind19.h"
#include "play/enemy/kinds/kind20.h"
#include "play/enemy/kinds/kind21.h"
#include "play/enemy/kinds/kind22.h"
#include "play/enemy/kinds/kind23.h"
#include "play/enemy/kinds/kind24.h"
#include "play/enemy/kinds/kind25.h"
#include "play/enemy/kinds/kind26.h"
#include "play/enemy/kinds/kind27.h"
#include "play/enemy/kinds/kind28.h"
#include "play/enemy/kinds/kind29.h"

namespace kv {

// Gathers the kinds' rows into one table of pointers laid out in kind order, so a kind's number is
// also its index: the row with Kind 29 sits at index 29. A new row must go in at its own number.
// The table holds addresses, not copies, so it can be built at compile time even from a row that
// its header only declares, as kind29.h does.
inline constexpr const KindDef* kOrdinaryRows[] = {
    &kind00::kRow, &kind01::kRow, &kind02::kRow, &kind03::kRow, &kind04::kRow, &kind05::kRow,
    &kind06::kRow, &kind07::kRow, &kind08::kRow, &kind09::kRow, &kind10::kRow, &kind11::kRow,
    &kind12::kRow, &kind13::kRow, &kind14::kRow, &kind15::kRow, &kind16::kRow, &kind17::kRow,
    &kind18::kRow, &kind19::kRow, &kind20::kRow, &kind21::kRow, &kind22::kRow, &kind23::kRow,
    &kind24::kRow, &kind25::kRow, &kind26::kRow, &kind27::kRow, &kind28::kRow, &kind29::kRow,
};
// The array takes its length from its initialiser, so a forgotten row stops the build here. Only
// the count is checked: two swapped rows would still compile.
static_assert(std::size(kOrdinaryRows) == kKindCount, "one row for each ordinary kind");

} // namespace kv
