// SPDX-License-Identifier: GPL-3.0-or-later
// Kind 22: its named state words, its behaviour and its catalogue row.
#pragma once
#include <cstdint>

#include "play/enemy/catalogue.h"

namespace kv::kind22 {

enum Word : int { DescentLeft = 0, BankDir = 1, SideSpeed = 2 };

int16_t Run(Enemy& self);
extern const KindDef kRow;

} // namespace kv::kind22
